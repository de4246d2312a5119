// What the dialogs hand to the engine, and what they make of its answers.
#include <dlfcn.h>

#include <cstring>
#include <optional>

#include "tests/graphics/figure_fixture.h"
#include "vexa/vexa.h"

namespace {

using Texts = std::vector<std::string>;

// What the last dialog showed, and the user's answer; without one the engine itself answers.
Texts shown;
std::optional<int> answer;

// Only one branch runs, so the engine is not touched while an answer is set. RTLD_NEXT skips the
// definition in this program and finds the next one in load order. The cast rebuilds the signature
// from the arguments, so callers must pass exactly the engine's parameter types.
template <class... Parameters>
int answer_or_engine(const char* operation, Parameters... parameters) {
    return answer ? *answer : reinterpret_cast<int (*)(Parameters...)>(dlsym(RTLD_NEXT, operation))(parameters...);
}

class Dialogs : public GraphicsTest {
protected:
    // Starting from 0 keeps a test from reaching the engine unless it resets the answer itself.
    // The destructor empties it again so that tests of other fixtures get the engine's behaviour.
    // The shown texts need no reset, since each dialog replaces them whole.
    Dialogs() { answer = 0; }
    ~Dialogs() override { answer.reset(); }
};

}  // namespace

// The library finds these definitions before the engine's.
int vexa_message_box(const char* text, const char* title, const char* icon) {
    shown = {text, title, icon};
    // The lookup uses the plain function name from __func__, which works only while the function
    // has C linkage and is named like the engine's.
    return answer_or_engine(__func__, text, title, icon);
}

// The user accepts the defaults.
int vexa_input_dialog(const char* title, const char* const* prompts, const int* line_counts,
                      const char* const* defaults, int n, char* const* answers, int answer_size) {
    shown = {title};
    for (int k = 0; k < n; ++k) {
        // The line count is glued to its prompt, so prompt "a" with 1 line is recorded as "a1".
        shown.push_back(prompts[k] + std::to_string(line_counts[k]));
        // The defaults are written even when the answer then means cancel, so the library has to
        // go by the returned value and not by the buffers.
        std::strncpy(answers[k], defaults[k], answer_size);
    }
    return answer_or_engine(__func__, title, prompts, line_counts, defaults, n, answers, answer_size);
}

int vexa_menu(const char* const* texts, int n) {
    shown.assign(texts, texts + n);
    return answer_or_engine(__func__, texts, n);
}

int vexa_color_dialog(int reserved, int initial) {
    shown = {std::to_string(initial)};
    return answer_or_engine(__func__, reserved, initial);
}

TEST_F(Dialogs, AMessageIsItsRowsJoined) {
    msgbox(text_rows({"one  ", "two  ", "three"}), TM("Count"), TM("help"));
    EXPECT_EQ(shown, (Texts{"one  \ntwo  \nthree", "Count", "help"}));
    // Elements become character codes with the fraction dropped: 72.9 gives 72, "H", 105 gives "i"
    // and 33 gives "!". The zero ends its row.
    msgbox(sparse(matrix({{72.9, 105}, {33, 0}})));
    EXPECT_EQ(shown, (Texts{"Hi\n!", "", "none"}));
    errordlg(nop_M, TM("Title"), TM("modal"));
    EXPECT_EQ(shown, (Texts{"", "Title", "error"}));
    helpdlg(TM("a"));
    EXPECT_EQ(shown, (Texts{"a", "", "help"}));
    warndlg(TM("a"), TM("b"));
    EXPECT_EQ(shown, (Texts{"a", "b", "warn"}));
}

TEST_F(Dialogs, LongRowsAndLongMessagesAreCut) {
    msgbox(65 * ones(2, 300));
    // A row keeps 255 of its 300 characters, and each of the two cut rows warns once.
    EXPECT_EQ(shown[0], std::string(255, 'A') + "\n" + std::string(255, 'A'));
    EXPECT_EQ(take_warnings().size(), 2u);
    // 1000 rows of 70 characters and 999 line breaks would make 70999 characters, of which 4999
    // are kept.
    msgbox(65 * ones(1000, 70));
    EXPECT_EQ(shown[0].size(), 4999u);
    // A full copy would hold 1.6 billion elements, so the text has to be built from the sparse
    // form. Row one gives "A", the empty rows only line breaks, and 1 + 4998 characters reach the
    // limit.
    const Array vast = sparse(1, 1, 65, 40000, 40000);
    msgbox(vast, vast);
    EXPECT_EQ(shown, (Texts{"A" + std::string(4998, '\n'), "A", "none"}));
}

TEST_F(Dialogs, OnlyTheFirstButtonIsConsent) {
    // Any number other than 0 and 1 reads as Cancel, including -1. With a title the name comes
    // back, without one the bare number.
    for (const auto& [button, name] : {std::pair(0, "Yes"), {1, "No"}, {2, "Cancel"}, {7, "Cancel"}, {-1, "Cancel"}}) {
        answer = button;
        EXPECT_EQ(text(questdlg(TM("Sure?"), TM("Title"))), name);
        EXPECT_ARRAY_EQ(questdlg(TM("Sure?")), button);
    }
}

TEST_F(Dialogs, LineCountsGoWithThePromptsInOrder) {
    const Cell prompts = args("a", text_rows({"bc", "de"}), "f");
    inputdlg(prompts);
    EXPECT_EQ(shown, (Texts{"", "a1", "bc\nde1", "f1"}));
    inputdlg(prompts, TM("T"), 3);
    EXPECT_EQ(shown, (Texts{"T", "a3", "bc\nde1", "f1"}));
    inputdlg(prompts, TM("T"), Array(3));
    EXPECT_EQ(shown, (Texts{"T", "a3", "bc\nde1", "f1"}));
    // Counts in a list go by position: the empty first one falls back to 1, 4.9 is cut to 4, and
    // the third prompt, which has no entry, gets 1.
    inputdlg(prompts, TM("T"), (CL(nop_M), 4.9));
    EXPECT_EQ(shown, (Texts{"T", "a1", "bc\nde4", "f1"}));
}

TEST_F(Dialogs, EveryPromptGetsAnAnswer) {
    answer = 1;
    const Cell defaults = args("", text_rows({"ab", "cd"}), 65 * ones(1, 300));
    // The prompts form a column but the answers a row. Three defaults serve 150 prompts, and the
    // missing ones do not shorten the result.
    const Cell answers = inputdlg(cell(150, 1), TM(""), 1, defaults);
    ASSERT_EQ(sizes(answers), (std::vector{1, 150}));
    EXPECT_TRUE(answers.r(1).isstr() && answers.r(1).size() == 0);
    EXPECT_EQ(text(answers.r(2)), "ab\ncd");
    EXPECT_EQ(text(answers.r(3)), std::string(255, 'A'));
    EXPECT_EQ(take_warnings().size(), 1u);
    EXPECT_EQ(inputdlg(nop_MM).size(), 0);
}

TEST_F(Dialogs, AMenuShowsItsItemsWhole) {
    answer = 2;
    // Longer than both the row limit and the message limit of the message boxes, neither of which
    // applies to menu items.
    const std::string long_item(6000, 'x');
    EXPECT_ARRAY_EQ(menu(args("Pick", long_item.c_str(), text_rows({"ab", "cd"}))), 2);
    EXPECT_EQ(shown, (Texts{"Pick", long_item, "ab\ncd"}));
}

TEST_F(Dialogs, ColoursTravelAsThreeBytes) {
    // Red is the lowest byte: 0xff3300 holds red 0x00, green 0x33 = 51 and blue 0xff, which is 0,
    // 51 / 255 = 0.2 and 1. On the way in 0.5 * 255 = 127.5 is cut to 127 = 0x7f, values are
    // limited to 0 to 1, and NaN becomes 0.
    answer = 0xff3300;
    const std::pair<Array, int> cases[] = {{row({1, 0, 0}), 0xff},
                                           {column({0.5, 0.5, 0.5}), 0x7f7f7f},
                                           {row({2, -1, NAN}), 0xff},
                                           {sparse(row({0, 0, INFINITY})), 0xff0000}};
    for (const auto& [initial, packed] : cases) {
        EXPECT_ARRAY_EQ(uisetcolor(initial), row({0, 0.2, 1}));
        EXPECT_EQ(shown, Texts{std::to_string(packed)});
    }
    const Array button = uicontrol();
    EXPECT_ARRAY_EQ(uisetcolor(button, TM("Title")), row({0, 0.2, 1}));
    // For a handle no initial colour is passed, which the engine is told by -1; the chosen colour
    // then goes into the control.
    EXPECT_EQ(shown, Texts{"-1"});
    EXPECT_HAS(button, "BackgroundColor", row({0, 0.2, 1}));
}

TEST_F(Dialogs, TheChoosersRefuseOtherSizes) {
    for (const Array& bad : {row({1, 2}), Array()}) {
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(uisetcolor(bad), -1), "uisetcolor(h) - h must be a handle or rgb color");
        EXPECT_REPORTS(EXPECT_ARRAY_EQ(uisetfont(bad), -1), "uisetfont(h) - h must be a 1xhandle or title");
    }
}

TEST_F(Dialogs, WithoutADisplayEachIsCancelledAtOnce) {
    answer.reset();
    testing::internal::CaptureStderr();
    EXPECT_ARRAY_EQ(msgbox(TM("Done")), 0);
    EXPECT_EQ(text(questdlg(TM("Sure?"), TM("Title"))), "Cancel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Done\nSure?\n");
    EXPECT_EQ(sizes(inputdlg(args("Name"), TM(""), 1, args("Ada"))), (std::vector{0, 0}));
    EXPECT_ARRAY_EQ(menu(args("Pick", "one")), 0);

    // Starting from 1 shows that cancelling really overwrites both outputs with empty texts.
    Array file = 1, path = 1;
    uigetfile(TM("*.m"), i_o, file, path);
    for (const Array& name : {file, path, uiputfile(TM("*.m"), TM("Save"), 0, 0)}) {
        EXPECT_TRUE(name.isstr() && name.size() == 0);
    }

    const Array sample = uisetfont(TM("Title"));
    EXPECT_HAS(sample, "Style", "text", "String", "text", "FontName", Array());
    // On cancel a colour comes back as given, even the 2 that is out of range, while a handle
    // gives -1 and its control keeps its background.
    EXPECT_ARRAY_EQ(uisetcolor(row({0.5, 0, 2})), row({0.5, 0, 2}));
    EXPECT_ARRAY_EQ(uisetcolor(sample), -1);
    EXPECT_HAS(sample, "BackgroundColor", Array());
}

TEST_F(Dialogs, PrintdlgPrintsTheCurrentFigure) {
    printdlg();
    // A PNG file starts with one byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(read_file("figure1.png").substr(1, 3), "PNG");
}
