/*
 * A value handed to engine_callback must reach the installed dispatcher, and an error raised there
 * must end neither the process nor the test. Both tests go through fire(), which replaces the
 * global callback_func; the fixture puts the old one back.
 */
#include <memory>

#include "graphics/engine.h"
#include "tests/support/fixture.h"

namespace {

class Callback : public RuntimeTest {
protected:
    ~Callback() override { callback_func = program_dispatcher_; }

    static void fire(Array (*dispatcher)(Array)) {
        callback_func = dispatcher;
        miniM value("redraw");
        engine_callback(std::addressof(value));
    }

private:
    // Read when the fixture is constructed, before fire() can replace the dispatcher.
    Array (*program_dispatcher_)(Array) = callback_func;
};

TEST_F(Callback, TheProgramReceivesTheValue) {
    fire([](Array value) { return value.isstr() ? disp(value) : x_M; });
    EXPECT_EQ(take_printed(), "redraw\n");
}

TEST_F(Callback, AnErrorIsReportedAndTheProgramGoesOn) {
    qv_set_error_handler(nullptr);
    const int fatal = error_print_bit | error_exit_bit;
    // Exit and throw are both asked for, yet the callback must come back with the flags unchanged.
    // Output without a second "redraw" shows that error() did not return to the dispatcher.
    for (const int flags : {fatal, fatal | error_throw_bit}) {
        qv_default_error_flags = flags;
        fire([](Array value) {
            error(value);
            return disp(value);
        });
        EXPECT_EQ(take_printed(), "Error: redraw\n\n");
        EXPECT_EQ(qv_default_error_flags, flags);
    }
}

}  // namespace
