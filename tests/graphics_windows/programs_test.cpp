// Programs with windows and dialogs on a display of their own, worked by real clicks and keys.
#include <unistd.h>

#include <filesystem>

#include "tests/graphics/figure_fixture.h"
#include "tests/support/user.h"

namespace {

// The title by which the simulated user finds the window. It fits only the figure numbered 1, so
// tests that draw again must close that figure first.
constexpr const char* window = "Figure 1";

// What the callbacks do, by the number that an object has as its "Callback".
std::vector<std::function<void()>> reactions;

// Installed as callback_func, this receives the "Callback" value of an object and uses it as an
// index; at() throws for a number that was never handed out.
Array react(Array number) {
    reactions.at(static_cast<std::size_t>(number.r()))();
    return x_M;
}

// Returns the index of the function just stored, 0 for the first. An object keeps nothing but this
// number, so entries must not be removed or reordered while a figure is open.
Array callback(std::function<void()> reaction) {
    reactions.push_back(std::move(reaction));
    return static_cast<double>(reactions.size() - 1);
}

// The button is 40 by 20 pixels at the bottom edge, so a click at (left + 20, 10) hits its middle.
Array add_button(double left, std::function<void()> reaction) {
    return uicontrol(args("Position", row({left, 0, 40, 20}), "Callback", callback(std::move(reaction))));
}

// Reads the position of figure 1 when the text is built, so the figure must be open by then and
// must not be moved before the click happens.
std::string click(double x, double y, int button = 1) { return click_in(value(1, "Position").pr, x, y, button); }

class Programs : public GraphicsTest {
protected:
    Programs() { callback_func = react; }
    ~Programs() override {
        // The figures go first and the reactions last, since a callback that runs during closing
        // still looks up its number.
        figure_close(TM("all"));
        shg();
        reactions.clear();
    }

    User user;
};

TEST_F(Programs, ClicksReachGinputAndAButtonItsCallbackAndClosingEndsTheProgram) {
    plot(args(row({0, 10}), row({100, 200})));
    const Array button = add_button(0, [] { uiresume(gcbf()); });

    // The user's steps are arranged before the call that waits for them; afterwards would be too
    // late, because ginput blocks. No count is given, so Return ends it, and the key "a" adds no
    // point.
    user.acts(window, click(280, 210) + "key a" + click(420, 105, 3) + "key Return");
    Array x, y, buttons;
    ginput(i_o, x, y, buttons);
    EXPECT_ARRAY_NEAR(x, column({5, 7.6}), 0.1);
    EXPECT_ARRAY_NEAR(y, column({150, 122}), 0.05);
    EXPECT_ARRAY_EQ(buttons, column({1, 3}));

    // The callback of the button calls uiresume, which is what lets uiwait return.
    user.acts(window, click(20, 10));
    uiwait();
    EXPECT_ARRAY_EQ(gco(), button);

    user.closes(window);
    exitM();
    EXPECT_HAS(0, "Children", Array());
}

TEST_F(Programs, ASliderAListAndAMenuRedrawAPlot) {
    const Array curve = plot(args(row({0, 1})));
    const Array slider = uicontrol(args("Style", "slider", "Position", row({20, 20, 200, 20}), "Max", 50));
    const Array list = uicontrol(args("Style", "popupmenu", "Position", row({300, 200, 100, 20}), "String", "r|g|k"));
    const Array item = uimenu(args(uimenu(args("Label", "View")), "Label", "Grid"));
    set(horzcat(horzcat(slider, list), item), TM("Callback"), callback([&] {
            // One reaction serves three objects, and gcbo() tells which was used. The menu item
            // toggles its own check mark and passes the new state to grid.
            if (word(gcbo(), "Type") == "uimenu") grid(umtoggle(gcbo()));
            set(curve, args("YData", horzcat(0, value(slider, "Value")), "Color", popupstr(list)));
            uiresume();
        }));

    // The click near the right end moves the slider to 5, a tenth of its Max of 50, and not to the
    // place of the pointer.
    user.acts(window, click(210, 30));
    // The reaction ends in uiresume, so a wait after each step makes sure that it has been handled
    // before the next step begins.
    uiwait();
    // One key press down moves from "r" to "g", which gives the green curve checked at the end.
    user.picks(window, click(350, 210), "key Down Return");
    uiwait();
    user.picks(window, click(15, 430), click(30, 408));
    uiwait();
    EXPECT_HAS(curve, "YData", row({0, 5}), "Color", row({0, 1, 0}));
    EXPECT_HAS(gca(), "XGrid", "on");
}

TEST_F(Programs, ACallbackMayDeleteItsObjectRaiseAnErrorOrOpenADialog) {
    const Array doomed = add_button(0, [] {
        deleteM(gcbo());
        // With its object deleted during the callback, the callback has no figure any more.
        EXPECT_TRUE(isempty(gcbf()));
    });
    add_button(100, [] { error("no luck"); });
    add_button(200, [&] {
        // questdlg blocks inside the callback, so the answer has to be arranged before it opens.
        user.acts("Quit", "key alt+y");
        if (text(questdlg(TM("Really?"), TM("Quit"))) == "Yes") figure_close(gcbf());
    });
    qv_set_error_handler(nullptr);
    qv_set_default_error_flags(error_box_bit, false);

    // The three clicks are sent together: neither the deleted button nor the error may keep the
    // third from arriving, and closing the figure there ends uiwait.
    user.acts(window, click(20, 10) + click(120, 10) + click(220, 10));
    uiwait();
    EXPECT_ARRAY_EQ(ishandle(horzcat(doomed, 1)), row({0, 0}));
    EXPECT_EQ(take_printed(), "Error: no luck\n\n");
}

TEST_F(Programs, APressInAFigureEndsAPause) {
    for (const bool by_key : {false, true}) {
        figure();
        user.acts(window, by_key ? "key space" : click(100, 100));
        pauseM();
        // A click leaves the number of its button. Both branches have the type int here, so the
        // space is compared as its character code.
        EXPECT_HAS(1, "CurrentCharacter", by_key ? ' ' : 1);
        // Frees number 1, so that the figure of the second pass has the expected title again.
        figure_close();
    }
}

TEST_F(Programs, TheWindowsLiveWhileInputWaitsForALine) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Standard input becomes the reading end of a pipe that is still empty. The text arrives only
    // when the click runs the callback, so input() would block for good if it did not serve the
    // windows while waiting.
    dup2(ends[0], STDIN_FILENO);
    qv_set_input_handler(nullptr);
    // Both lines are written at once; the first input() must take one and leave 43 for the second.
    add_button(0, [&] { EXPECT_EQ(write(ends[1], "42\n43\n", 6), 6); });
    user.acts(window, click(20, 10));
    EXPECT_ARRAY_EQ(input(TM("First")), 42);
    EXPECT_ARRAY_EQ(input(TM("Second")), 43);
}

TEST_F(Programs, ErrorsAndWarningsComeInBoxes) {
    use_default_hooks();
    // Just the box bit is set, without printing or exiting, and error() must return once its box
    // is closed.
    qv_default_error_flags = error_box_bit;
    user.acts("Arraxis Warning", "key Return");
    warning("careful");
    user.closes("Arraxis");
    error("too late");
}

TEST_F(Programs, QuestionsAreAnsweredOrCancelled) {
    user.acts("Note", "key Return");
    EXPECT_ARRAY_EQ(helpdlg(TM("Read this"), TM("Note")), 0);
    user.acts("Save", "key alt+n");
    EXPECT_EQ(text(questdlg(TM("Now?"), TM("Save"))), "No");
    // Closing the window counts as "Cancel", while for menu() below it counts as 0.
    user.closes("Save");
    EXPECT_EQ(text(questdlg(TM("Now?"), TM("Save"))), "Cancel");

    // The first entry is the title, so the choices are numbered from "Red" as 1. One Tab moves to
    // "Green", and the space bar presses it.
    const Cell items = args("Colour", "Red", "Green");
    user.acts("Menu", "key Tab space");
    EXPECT_ARRAY_EQ(menu(items), 2);
    user.closes("Menu");
    EXPECT_ARRAY_EQ(menu(items), 0);
}

TEST_F(Programs, FieldsAreFilledInOrCancelled) {
    // Return in the first field starts a new line after the given "a", which makes "a\nb"; in the
    // last field it accepts the dialog. The middle field is passed over and stays empty.
    user.acts("Input", "key Return b Tab Tab 7 Return");
    const Cell answers = inputdlg(args("Notes", "Name", "Size"), TM("Input"), 3, args("a"));
    ASSERT_EQ(sizes(answers), (std::vector{1, 3}));
    EXPECT_EQ(text(answers.r(1)) + "," + text(answers.r(2)) + "," + text(answers.r(3)), "a\nb,,7");
    // Escape discards the 7 already typed and gives no answers at all.
    user.acts("Input", "key 7 Escape");
    EXPECT_EQ(inputdlg(args("Size"), TM("Input")).size(), 0);
}

TEST_F(Programs, FilesAreChosenOrNot) {
    write_file("a.m", "");
    Array file, path;
    user.acts("Open", "key a period m Return");
    uigetfile(TM("*.m"), TM("Open"), i_o, file, path);
    // Joining the two without a separator gives the full path, so path must end in one.
    EXPECT_EQ(text(path) + text(file), std::filesystem::current_path() / "a.m");
    user.acts("Store", "key b Return");
    EXPECT_EQ(text(uiputfile(TM("*"), TM("Store"))), "b");
    user.closes("Store");
    uiputfile(TM("*"), TM("Store"), i_o, file, path);
    EXPECT_EQ(text(path) + text(file), "");
}

TEST_F(Programs, ColoursAndFontsAreChosenOrNot) {
    // Green is set to 51 of 255, which is 0.2.
    user.acts("Select Color", "key alt+g ctrl+a 5 1 Return");
    EXPECT_ARRAY_EQ(uisetcolor(row({1, 0, 0})), row({1, 0.2, 0}));
    user.closes("Select Color");
    EXPECT_ARRAY_EQ(uisetcolor(row({0.5, 0, 0})), row({0.5, 0, 0}));

    const Array label = uicontrol(args("Style", "text"));
    user.closes("Select Font");
    // Closing the dialog leaves the font of the label unset, whereas Return stores the font that
    // was offered.
    EXPECT_HAS(uisetfont(label), "FontName", Array());
    user.acts("Select Font", "key Return");
    EXPECT_HAS(uisetfont(label), "FontName", "DejaVu Sans", "FontWeight", "normal", "FontAngle", "normal");
}

}  // namespace
