/*
 * Implements the program's Prompter with modal Qt dialogs whose parent is the application's active
 * window. Each Ask or Show method builds its dialog on the stack, moves it over the last recorded
 * window with CentreOnLastWindow, runs exec() and reads the answer once the dialog has closed.
 * YesNoDialog keeps its answer in a field that starts at the default, and InputDialog derives its
 * answer from the dialog's result. The folder, file and font choosers go straight to Qt's static
 * dialogs and return an empty string when the user cancels.
 */
#include "ui/QtPrompter.h"

#include "ui/ChoiceDialog.h"

#include "frame/ErrorReport.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/AppContext.h"

using namespace frame;

namespace ui {

void CentreOnLastWindow(QWidget* dialog) {
    const Geometry last = Ctx().config().LastGeometry();
    if (last.width <= 0 || last.height <= 0) return;
    // adjustSize comes first so that width() and height() are the laid-out size. For example, a
    // last window at left 100 and 800 wide with a 300-wide dialog gives x = 100 + 250 = 350.
    dialog->adjustSize();
    dialog->move(last.left + (last.width - dialog->width()) / 2,
                 last.top + (last.height - dialog->height()) / 2);
}

YesNoDialog::YesNoDialog(const QString& question, bool defaultYes, QWidget* parent)
    : QDialog(parent),
      label_(new QLabel(question, this)),
      yes_(new QPushButton(QStringLiteral("&Ja"), this)),
      no_(new QPushButton(QStringLiteral("&Nei"), this)),
      defaultYes_(defaultYes),
      answer_(defaultYes) {
    setWindowTitle(QStringLiteral("?"));
    setModal(true);
    label_->setAlignment(Qt::AlignCenter);
    // With plain text, a question that contains markup-like characters is shown literally.
    label_->setTextFormat(Qt::PlainText);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_, 1);
    layout->addLayout(buttons);

    // Wide enough for the question plus a margin, never narrower than designed.
    const int textWidth = label_->fontMetrics().size(0, question).width();
    // A question 300 pixels wide gives a width of 350; one 150 pixels wide stays at DesignedWidth,
    // 260.
    setFixedWidth(std::max(DesignedWidth, textWidth + 50));

    QPushButton* preferred = defaultYes ? yes_ : no_;
    // With autoDefault off on both buttons, focusing the other button does not make it the
    // default, so Enter keeps pressing the preferred one.
    yes_->setAutoDefault(false);
    no_->setAutoDefault(false);
    preferred->setDefault(true);
    preferred->setFocus();

    // Both buttons call accept(). The choice lives in answer_ rather than in the dialog's result,
    // which is Accepted for either button.
    connect(yes_, &QPushButton::clicked, this, [this] {
        answer_ = true;
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this] {
        answer_ = false;
        accept();
    });
    // Closing the window or Escape: reject() leaves the default answer.
}

void YesNoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (defaultYes_ ? yes_ : no_)->setFocus();
}

InputDialog::InputDialog(const QString& prompt, const QString& text, bool masked, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      label_(new QLabel(prompt, this)),
      edit_(new QLineEdit(text, this)),
      ok_(new QPushButton(QStringLiteral("O&k"), this)),
      cancel_(new QPushButton(QStringLiteral("&Avbryt"), this)) {
    setModal(true);
    label_->setTextFormat(Qt::PlainText);
    // The buddy makes a mnemonic in the prompt move the focus to the edit.
    label_->setBuddy(edit_);
    if (masked) {
        edit_->setEchoMode(QLineEdit::Password);
        edit_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    }
    // The edit is at least 280 pixels wide, or as wide as the prompt's preferred width when that
    // is longer.
    edit_->setMinimumWidth(std::max(280, label_->sizeHint().width()));
    // The prefilled text is selected, so typing replaces it.
    edit_->selectAll();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit_);
    layout->addLayout(buttons);

    ok_->setDefault(true);
    cancel_->setAutoDefault(false);
    edit_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> InputDialog::answer() const {
    // Any close other than accept gives nothing, even when the field holds text.
    if (result() != QDialog::Accepted) return std::nullopt;
    return edit_->text();
}

void QtPrompter::ShowMessage(const QString& caption, const QString& text) {
    // Only a caption equal to ErrorCaption(), ignoring case, gets the warning icon; every other
    // caption gets the information icon.
    const bool error = caption.compare(ErrorCaption(), Qt::CaseInsensitive) == 0;
    QMessageBox box(error ? QMessageBox::Warning : QMessageBox::Information, caption, text,
                    QMessageBox::Ok, QApplication::activeWindow());
    CentreOnLastWindow(&box);
    box.exec();
}

bool QtPrompter::AskYesNo(const QString& question, bool defaultYes) {
    YesNoDialog dialog(question, defaultYes, QApplication::activeWindow());
    CentreOnLastWindow(&dialog);
    dialog.exec();
    return dialog.answer();
}

int QtPrompter::AskChoice(const Choice& choice) {
    ChoiceDialog dialog(choice, QApplication::activeWindow());
    CentreOnLastWindow(&dialog);
    dialog.exec();
    return dialog.answer();
}

std::optional<QString> QtPrompter::AskInput(const QString& prompt, const QString& prefilled,
                                            bool masked) {
    InputDialog dialog(prompt, prefilled, masked, QApplication::activeWindow());
    CentreOnLastWindow(&dialog);
    dialog.exec();
    return dialog.answer();
}

QString QtPrompter::ChooseFolder(const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start,
                                             QFileDialog::ShowDirsOnly);
}

QString QtPrompter::ChooseOpenFile(const QString& title, const QString& start,
                                   const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, filter);
}

QString QtPrompter::ChooseSaveFile(const QString& title, const QString& start,
                                   const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter);
}

QString QtPrompter::ChooseFont(const QString& current) {
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, QFont(current), QApplication::activeWindow());
    // An empty family name tells the caller that the user cancelled.
    return chosen ? font.family() : QString();
}

}  // namespace ui
