/*
 * Runs each modal dialog to its end and turns the outcome into plain values for the engine. Every
 * dialog goes through run, which syncs with the display before the caller goes on. ask and choose
 * stack their widgets in a ColumnDialog, while the message, file, colour and font dialogs are Qt's
 * own. Cancelling gives 2 from a question box, false from ask, 0 from choose and an empty result
 * from the others; ask writes to the caller's questions only when the dialog is accepted.
 */
#include "vexa/qt/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "vexa/qt/conversions.h"

namespace vexa::qt {
namespace {

// In the order of Icon.
constexpr QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Information,
                                       QMessageBox::Warning, QMessageBox::Question};
constexpr int most_lines = 30;

// The dialog has left the screen when this returns, however long the program then computes.
int run(QDialog& dialog) {
    const int answer = dialog.exec();
    QApplication::sync();
    return answer;
}

// A dialog with a column of widgets, which scrolls when it is long. Its widgets belong to it.
class ColumnDialog : public QDialog {
public:
    ColumnDialog(const std::string& title, int width) : width_(width) {
        setWindowTitle(to_qt(title));
        scroller_.setFrameShape(QFrame::NoFrame);
        scroller_.setWidgetResizable(true);
        scroller_.setWidget(&sheet_);
        column_.setContentsMargins({});
        whole_.addWidget(&scroller_);
    }

    template <class Widget>
    Widget& add(const std::string& text) {
        auto* widget = new Widget(to_qt(text));
        // The layout hands the widget to sheet_, which deletes it, so the reference stays good as
        // long as the dialog does.
        column_.addWidget(widget);
        return *widget;
    }

    // Plain text, because a label would otherwise take a prompt such as "<b>" for markup.
    void add_label(const std::string& text) { add<QLabel>(text).setTextFormat(Qt::PlainText); }

    void add_buttons() {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The buttons go below the scroller and not into the column, so they stay in view however
        // long the column is.
        whole_.addWidget(buttons);
    }

    int answer() {
        constexpr QSize largest(900, 600);
        // Needs the finished column, since the size comes from its hint. With a width of 320, a
        // hint of 250 by 700 gives 320 by 600, and the rest is reached by scrolling.
        scroller_.setMinimumSize(sheet_.sizeHint().expandedTo({width_, 0}).boundedTo(largest));
        resize(minimumSizeHint());
        return run(*this);
    }

private:
    int width_;
    QVBoxLayout whole_{this};
    QScrollArea scroller_;
    // Declared after scroller_, which becomes its parent: destroyed first, it takes itself off the
    // scroller, which would otherwise try to delete a member.
    QWidget sheet_;
    QVBoxLayout column_{&sheet_};
};

QWidget& add_field(ColumnDialog& dialog, const Question& question) {
    if (question.lines <= 1) return dialog.add<QLineEdit>(question.answer);
    auto& field = dialog.add<QPlainTextEdit>(question.answer);
    // A question of 100 lines gets a field 31 lines high: the limit of 30 and one to spare for the
    // frame.
    field.setFixedHeight(field.fontMetrics().lineSpacing() * (std::min(question.lines, most_lines) + 1));
    // Tab goes on to the next field, as it does in a one-line field, and is not typed into the
    // text.
    field.setTabChangesFocus(true);
    field.moveCursor(QTextCursor::End);
    return field;
}

}  // namespace

int message_box(const std::string& text, const std::string& title, Icon icon) {
    const bool question = icon == Icon::question;
    // For a text that is empty or all newlines the search gives npos, and npos + 1 is 0, so
    // nothing is kept; "a\n\n" becomes "a".
    const std::string lines = text.substr(0, text.find_last_not_of('\n') + 1);
    QMessageBox box(icons[static_cast<int>(icon)], to_qt(title), to_qt(lines),
                    question ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    const int button = run(box);
    // Without a question the answer is 0 however the box is closed. Escape in a question counts as
    // Cancel and gives 2.
    return !question || button == QMessageBox::Yes ? 0 : button == QMessageBox::No ? 1 : 2;
}

bool ask(const std::string& title, std::vector<Question>& questions) {
    ColumnDialog dialog(title, 320);
    std::vector<QWidget*> fields;
    for (const Question& question : questions) {
        dialog.add_label(question.prompt);
        fields.push_back(&add_field(dialog, question));
    }
    dialog.add_buttons();
    if (!fields.empty()) fields.front()->setFocus();
    if (dialog.answer() != QDialog::Accepted) return false;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // The test must agree with the one in add_field, because asking a widget for a property it
        // lacks yields an empty string.
        questions[k].answer =
            fields[k]->property(questions[k].lines <= 1 ? "text" : "plainText").toString().toStdString();
    }
    return true;
}

int choose(const std::string& heading, const std::vector<std::string>& choices) {
    ColumnDialog dialog("Menu", 180);
    dialog.add_label(heading);
    // Counts from 1 because the number becomes the dialog's result, where 0 already means that it
    // was dismissed.
    for (int number = 1; const std::string& choice : choices) {
        auto& button = dialog.add<QPushButton>(choice);
        // A single "&" on a button marks a shortcut key, so it is doubled to be shown as itself.
        button.setText(button.text().replace("&", "&&"));
        if (number == 1) button.setFocus();
        QObject::connect(&button, &QPushButton::clicked, [&dialog, number] { dialog.done(number); });
        ++number;
    }
    return dialog.answer();
}

std::optional<std::string> choose_file(const std::string& patterns, const std::string& title, bool saving) {
    // Qt separates the patterns of one filter by spaces, so "*.m;*.txt" becomes "*.m *.txt".
    QFileDialog dialog(nullptr, to_qt(title), QDir::currentPath(), to_qt(patterns).replace(';', ' '));
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (run(dialog) != QDialog::Accepted) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

Paint choose_colour(Rgb initial) {
    QColorDialog dialog(to_qt(initial));
    if (run(dialog) != QDialog::Accepted) return std::nullopt;
    const QColor colour = dialog.selectedColor();
    return Rgb{colour.redF(), colour.greenF(), colour.blueF()};
}

std::optional<Font> choose_font(const Font& initial) {
    QFont font = to_qt(initial);
    // Set in points because pointSizeF reads the result below, and that gives -1 for a font sized
    // in pixels.
    font.setPointSizeF(initial.size);
    // The dialog finds the style by its name, and would offer any other where the plain one is called "Book".
    font.setStyleName(QFontInfo(font).styleName());
    QFontDialog dialog(font);
    if (run(dialog) != QDialog::Accepted) return std::nullopt;
    font = dialog.selectedFont();
    return Font{font.family().toStdString(), font.pointSizeF(), font.bold(), font.italic()};
}

}  // namespace vexa::qt
