// Windows and dialogs on a display of their own, worked by real clicks and keys.
#include <filesystem>

#include "tests/support/user.h"
#include "tests/vexa/engine_fixture.h"

using namespace engine;

namespace {

using Texts = std::vector<std::string>;

// Each callback's text, followed by the "Tag" of the object that it runs for.
Texts callbacks;

// Records the callback first and acts on it afterwards, so that even a callback that throws or
// closes its figure leaves its entry. The texts "resume", "close" and "throw" are reserved for
// these actions; any other text is just recorded.
void take_callback(miniM* value) {
    const std::string text = words(*value);
    callbacks.push_back(text + words(numbers(0, "CallbackObject").at(0), "Tag"));
    if (text == "resume") vexa_resume();
    if (text == "close") put(vexa_current_figure(), "Kill");
    if (text == "throw") throw 7;
}

constexpr const char* trial = "Figure 1: Trial";

// Gives each test a figure named Trial with a resume button in its bottom row, and a user who
// works in it. The actions are handed over before the engine starts to wait, because the wait
// blocks the test until one of them ends it.
class Windows : public EngineTest {
protected:
    Windows() : EngineTest(true) {
        // The list is global, so entries of the previous test have to go first.
        callbacks.clear();
        vexa_set_callback_handler(take_callback);
        put(figure, "Name", "Trial");
        add_button("resume", 500);
    }
    ~Windows() override {
        // Object 0 is the parent of the figures, so this also removes those that a test has added.
        put(0, "KillChilds");
        vexa_show();
    }

    void add_button(const char* callback, double left) {
        make("pushbutton", figure, {{"Position", miniM(left, 0, 40, 20)}, {"Callback", callback}});
    }

    void user_does(const std::string& actions, const std::string& title = trial) { user.acts(title, actions); }

    // The user acts in the figure, and then presses the button that ends the wait.
    Texts callbacks_after(const std::string& actions) {
        callbacks.clear();
        // The resume button covers 500 to 540 by 0 to 20, so (520, 10) is its centre. It must stay
        // visible and uncovered in every test that calls this.
        user_does(actions + click(520, 10));
        vexa_wait();
        // The last entry comes from the resume button itself and is not part of what the test
        // asked for.
        if (!callbacks.empty()) callbacks.pop_back();
        return callbacks;
    }

    // Places are in pixels from the bottom left of the picture.
    std::string point_at(double x, double y) const { return point_in(numbers(figure, "Position").data(), x, y); }
    std::string click(double x, double y, int button = 1) const {
        return click_in(numbers(figure, "Position").data(), x, y, button);
    }

    User user;
};

}  // namespace

TEST_F(Windows, APressGivesItsPlaceInDataUnitsAndAKeyItsCode) {
    const double line = chart(axes, "plot", {0, 100}, {0, 10});
    // The point (30, 3) lies on the line from (0, 0) to (100, 10), so a press there can hit either
    // the line or the axes behind it.
    const Numbers place = place_of(axes, 30, 3);
    // The pointer decides the target: with "arrow" the press finds the line, with "cross" it goes
    // to the axes.
    for (const auto& [pointer, target] : {std::pair("arrow", line), std::pair("cross", axes)}) {
        put(axes, "Pointer", pointer);
        user_does(click(place[0], place[1], 3));
        ASSERT_EQ(vexa_button_press(0), 0);
        EXPECT_EQ(numbers(figure, "CurrentObject"), Numbers{target});
        // After a press this holds the number of the mouse button, here 3; after a key it holds
        // the character code, 13 for Return.
        EXPECT_EQ(numbers(figure, "CurrentCharacter"), Numbers{3});
    }
    const Numbers point = numbers(figure, "CurrentPoint");
    EXPECT_NEAR(data_at(axes, point[0], point[1])[0], 30, 0.3);
    EXPECT_NEAR(data_at(axes, point[0], point[1])[1], 3, 0.04);
    user_does("key Return");
    EXPECT_EQ(vexa_button_press(0), 1);
    EXPECT_EQ(numbers(figure, "CurrentCharacter"), Numbers{13});
    // No input is left, so this call with 1 gives up and returns -1, where 0 stands for a mouse
    // press and 1 for a key.
    EXPECT_EQ(vexa_button_press(1), -1);
}

TEST_F(Windows, ControlsStoreTheirInputAndCallBack) {
    // The callback text is the style and the Tag is "!", so a checkbox shows up in the list as
    // "checkbox!".
    const auto control = [&](const char* style, double bottom, double height, const char* text) {
        return make(
            style, figure,
            {{"Position", miniM(20, bottom, 100, height)}, {"String", text}, {"Callback", style}, {"Tag", "!"}});
    };
    const double box = control("checkbox", 20, 20, "tick");
    const double edit = control("edit", 50, 20, "a");
    const double list = control("listbox", 80, 60, "one|two|three");
    const double slider = control("slider", 150, 20, "");
    put(slider, "Max", 50);
    // Each click falls inside one control, from the bottom up: the box spans 20 to 40, the edit
    // field 50 to 70, the list 80 to 140 and the slider 150 to 170. Return completes the edit,
    // whose "a" becomes "abc".
    EXPECT_EQ(callbacks_after(click(27, 30) + click(100, 60) + "key b c Return" + click(60, 115) + click(110, 160)),
              (Texts{"checkbox!", "edit!", "listbox!", "slider!"}));
    EXPECT_EQ(numbers(box, "Value"), Numbers{1});
    EXPECT_EQ(words(edit, "String"), "abc");
    EXPECT_EQ(words(list, "Label"), "two");
    // The click near the right end moves the slider by a step, a tenth of its Max of 50, and not
    // to the clicked place.
    EXPECT_EQ(numbers(slider, "Value"), Numbers{5});
    // The object is set just while its callback runs.
    EXPECT_EQ(numbers(0, "CallbackObject"), Numbers{});
}

TEST_F(Windows, MenusCallBack) {
    // The inner call runs first and makes the File menu that becomes the parent of Open.
    make("menuitem", make("menuitem", figure, {{"Label", "File"}}), {{"Label", "Open"}, {"Callback", "open"}});
    make("menuitem", vexa_create("contextmenu", -1), {{"Label", "Cut"}, {"Callback", "cut"}});
    // The first click opens the menu and the second picks the entry. No resume button ends a wait
    // here, so the loop keeps calling vexa_show until the callback has arrived.
    user.picks(trial, click(15, 430), click(30, 408));
    while (callbacks.empty()) vexa_show();
    user.picks(trial, click(200, 200, 3), click(230, 190));
    while (callbacks.size() < 2) vexa_show();
    EXPECT_EQ(callbacks, (Texts{"open", "cut"}));
}

TEST_F(Windows, TheFigureAndItsChildrenHearThePointerAndTheKeys) {
    put(figure,
        {{"WindowButtonDownFcn", "down"}, {"WindowButtonUpFcn", "up"}, {"KeyPressFcn", "key"}, {"ResizeFcn", "size"}});
    // The figure has no Tag, so its entries are bare, while the one from the axes reads "hit
    // axes".
    put(axes, {{"ButtonDownFcn", "hit "}, {"Tag", "axes"}});
    EXPECT_EQ(callbacks_after(click(200, 200) + "key q"), (Texts{"down", "hit axes", "up", "key"}));
    // At a width of 600 the resume button, which ends at 540, is still within reach.
    EXPECT_EQ(callbacks_after("getwindowfocus windowsize --sync 600 420"), Texts{"size"});
    EXPECT_EQ(Picture(figure).width(), 600);
}

TEST_F(Windows, TheProgramsPositionWinsOverAnEarlierMove) {
    vexa_show();
    user_does("getwindowfocus windowmove --sync 10 10");
    // The user's move must be complete before the program sets its own position, or the two could
    // happen in the other order.
    user.finish();
    put(figure, "Position", miniM(100, 100, 600, 300));
    vexa_show();
    // With no actions this just presses resume, which gives the engine a wait in which to handle
    // the news of the earlier move.
    callbacks_after("");
    EXPECT_EQ(numbers(figure, "Position"), (Numbers{100, 100, 600, 300}));
}

TEST_F(Windows, TheWheelZoomsAndADragRotates) {
    vexa_zoom(axes);
    // Button 4 is the wheel turned up; one notch shrinks the range of x from 1 to 0.8.
    callbacks_after(click(300, 200, 4));
    EXPECT_NEAR(numbers(axes, "XLim")[1] - numbers(axes, "XLim")[0], 0.8, 1e-9);
    put(axes, "View", 3);
    vexa_rotate3d(axes);
    // The drag goes 20 pixels right and 20 down from the standard view of -37.5 and 30. At half a
    // degree per pixel that gives -37.5 - 10 = -47.5 and 30 + 10 = 40.
    callbacks_after(point_at(300, 200) + "mousedown 1" + point_at(320, 180) + "mouseup 1");
    EXPECT_EQ(numbers(axes, "View"), (Numbers{-47.5, 40}));
}

TEST_F(Windows, ACallbackMayThrowOrCloseItsOwnFigure) {
    add_button("throw", 100);
    add_button("close", 200);
    user_does(click(120, 10) + click(220, 10));
    // The int thrown by the callback passes through the engine's wait to the caller. The second
    // click is left for the next wait.
    EXPECT_THROW(vexa_wait_for(axes), int);
    // The exception must not leave the object of the interrupted callback behind.
    EXPECT_EQ(numbers(0, "CallbackObject"), Numbers{});
    // This wait ends because the axes vanish together with their figure.
    vexa_wait_for(axes);
    EXPECT_FALSE(vexa_is_handle(figure));
}

TEST_F(Windows, ClosingEndsTheWaitsUnlessACallbackTakesItOver) {
    put(figure, "CloseRequestFcn", "resume");
    user.closes(trial);
    // The close request runs the callback in place of closing, so it is "resume" that ends this
    // wait, and the figure survives.
    vexa_wait();
    ASSERT_TRUE(vexa_is_handle(figure));
    put(figure, "CloseRequestFcn", "");
    put(vexa_create("Figure", 2), "Visible", "off");
    vexa_create("Figure", 3);
    vexa_create("Figure", 1);
    user.closes(trial);
    EXPECT_EQ(vexa_button_press(0), -1);
    user_does("getwindowfocus windowclose", "Figure 3");
    // Figure 2 is invisible and still exists afterwards, so hidden figures do not hold up this
    // wait.
    vexa_wait_all_closed();
    EXPECT_EQ(numbers(0, "Children"), Numbers{2});
}

TEST_F(Windows, DialogsGiveTheUsersAnswers) {
    for (const auto& [key, answer] : {std::pair("alt+y", 0), {"alt+n", 1}, {"Escape", 2}}) {
        // Each dialog has its own title, so that the keys cannot go to the one before it.
        const std::string title = "Question " + std::to_string(answer);
        user_does(std::string("key ") + key, title);
        EXPECT_EQ(vexa_message_box("Sure?", title.c_str(), "quest"), answer);
    }
    const char* texts[] = {"Name", "Age", "Height"};
    user_does("key Tab space", "Menu");
    // Tab moves from the first button to the second, and the result counts from one.
    EXPECT_EQ(vexa_menu(texts, 3), 2);

    const int lines[] = {1, 1};
    // The answers start out as "Name" and "Age". The last argument limits each to 3 bytes with the
    // terminator, so "Name" is cut to "Na", while the typed "42" just fits.
    char first[3], second[256];
    char* answers[] = {first, second};
    user_does("key Tab 4 2 Return", "Input");
    ASSERT_EQ(vexa_input_dialog("Input", texts, lines, texts, 2, answers, 3), 1);
    EXPECT_EQ(std::string(first) + "," + second, "Na,42");

    char file[512], directory[512];
    user_does("key a period m Return", "Save");
    ASSERT_EQ(vexa_save_file_dialog("*.m;*.txt", "Save", file, 512, directory, 512), 1);
    EXPECT_STREQ(file, "a.m");
    EXPECT_EQ(directory, std::filesystem::current_path().string() + "/");

    user_does("key Return", "Select Color");
    EXPECT_EQ(vexa_color_dialog(0, 0x123456), 0x123456);
    user_does("key Return", "Select Font");
    // Setting SetFont opens the dialog, so the size and weight are put before it. Return accepts
    // them, and "demi" comes back as "bold".
    put(axes, {{"FontSize", 14}, {"FontWeight", "demi"}, {"SetFont", 0.0}});
    EXPECT_EQ(words(axes, "FontName") + words(axes, "FontSize") + words(axes, "FontWeight"), "DejaVu Sans14bold");
}
