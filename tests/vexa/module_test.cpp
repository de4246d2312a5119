// When and from where the module that draws is loaded. Each case needs a process of its own.
#include <clocale>
#include <filesystem>

#include "tests/vexa/engine_fixture.h"

using namespace engine;
using Module = EngineTest;

namespace {

// The kernel lists here the files that are mapped into the process, so a part of a path is enough
// to find a library.
bool is_loaded(const std::string& file) { return read_file("/proc/self/maps").find(file) != std::string::npos; }

void end_with(bool success) { std::exit(success ? 0 : 1); }

// Makes the processes of death tests load a copy of the engine from another directory.
class MovedEngine {
public:
    explicit MovedEngine(std::initializer_list<std::string> files) {
        // An existing directory is accepted, and so are files in it, which are replaced only when
        // the source is newer.
        std::filesystem::create_directory(directory);
        for (const std::string& file : files) {
            std::filesystem::copy(BUILD_DIRECTORY "/lib/" + file, directory,
                                  std::filesystem::copy_options::update_existing);
        }
        // The loader reads this variable when a program starts, so it affects new processes and
        // not the running one.
        setenv("LD_LIBRARY_PATH", directory.c_str(), 1);
    }
    // A child that ends by std::exit destroys no local objects, so it leaves the directory to its
    // parent.
    ~MovedEngine() {
        unsetenv("LD_LIBRARY_PATH");
        std::filesystem::remove_all(directory);
    }

    const std::string directory = std::filesystem::current_path().string() + ".moved";
};

}  // namespace

TEST_F(Module, IsNotLoadedUntilSomethingIsDrawn) {
    const auto program = [&] {
        chart(axes, "plot", {1, 2}, {3, 4});
        numbers(axes, "XLim");
        numbers(0, "Position");
        vexa_show();
        // Must be asked before the picture is taken, since the capture is what loads the module.
        // The automatic limits, the screen's position and vexa_show without a display have to do
        // without it.
        const bool early = is_loaded("libQt");
        end_with(!early && Picture(figure).width() == 560 && is_loaded("libQt"));
    };
    EXPECT_EXIT(program(), testing::ExitedWithCode(0), "^$");
}

TEST_F(Module, IgnoresADeadDisplayAndTheUsersLocale) {
    const auto program = [&] {
        setenv("DISPLAY", ":64000", 1);
        setenv("QT_QPA_PLATFORM", "nonesuch", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        vexa_wait_all_closed();
        // Given no name, setlocale only tells the present locale, which must still be C although
        // the environment asks for another.
        end_with(Picture(figure).width() == 560 && std::setlocale(LC_ALL, nullptr) == std::string("C"));
    };
    EXPECT_EXIT(program(), testing::ExitedWithCode(0), "^$");
}

TEST_F(Module, IsFoundBesideTheEngine) {
    const MovedEngine moved({ENGINE_FILE, "libvexa_qt.so"});
    // The path shows that the copy was loaded, and not the module in the build directory.
    EXPECT_EXIT(end_with(Picture(figure).width() == 560 && is_loaded(".moved/libvexa_qt.so")),
                testing::ExitedWithCode(0), "");
}

TEST_F(Module, IsReportedWhenItIsMissing) {
    const MovedEngine moved({ENGINE_FILE});
    const auto program = [&] {
        const bool empty = numbers(figure, "Capture").empty();
        // Passes the report on to the error stream, where EXPECT_EXIT looks for its text. If
        // nothing was reported, at() throws and the case fails.
        std::fputs(take_errors().at(0).c_str(), stderr);
        end_with(empty);
    };
    EXPECT_EXIT(program(), testing::ExitedWithCode(0), "Cannot load the graphics module: .*moved/libvexa_qt.so");
}
