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
    Array (*program_dispatcher_)(Array) = callback_func;
};

TEST_F(Callback, TheProgramReceivesTheValue) {
    fire([](Array value) { return value.isstr() ? disp(value) : x_M; });
    EXPECT_EQ(take_printed(), "redraw\n");
}

TEST_F(Callback, AThrownErrorIsReportedAndTheProgramGoesOn) {
    qv_set_error_handler(nullptr);
    qv_default_error_flags = error_print_bit | error_exit_bit | error_throw_bit;
    fire([](Array value) { return error(value); });
    EXPECT_TRUE(take_printed().starts_with("Error: redraw"));
    EXPECT_EQ(qv_default_error_flags, error_print_bit | error_exit_bit | error_throw_bit);
}

}  // namespace
