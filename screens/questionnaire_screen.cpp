#include "questionnaire_screen.h"

#include "accessibility.h"
#include "build_settings.h"
#include "item_bank.h"
#include "message_screen.h"
#include "results_screen.h"
#include "screen_set.h"

#include <QApplication>
#include <QKeyEvent>

using namespace kit;

using kalvorin::Answer;
using kalvorin::Completed;
using kalvorin::Incomplete;
using kalvorin::itemText;
using kalvorin::kItemsPerPage;
using kalvorin::NextPage;
using kalvorin::PageAnswers;
using kalvorin::pageIndicatorText;
using kalvorin::SubmitOutcome;

namespace {

// Rows come in four blocks of five: 24 px apart within a block, each block 136 px below
// the one before.
constexpr int kFirstRowTop = 40;
constexpr int kRowPitch = 24;
constexpr int kRowsPerBlock = 5;
constexpr int kBlockPitch = 136;
constexpr int kStatementX = 72;
constexpr int kBoxX = 16;
constexpr int kBoxAboveStatement = 8;
constexpr QSize kBoxSize{49, 25};
constexpr QSize kRadioSize{15, 15};
constexpr QPoint kYesInBox{8, 8};
constexpr QPoint kNoInBox{32, 8};

int rowTop(int index) {
    return kFirstRowTop + kRowPitch * (index % kRowsPerBlock) + kBlockPitch * (index / kRowsPerBlock);
}

// What the instruction "Kreuzen Sie bitte ja oder nein an ..." says, and the keys that answer.
const QString kInstruction = QStringLiteral("Kreuzen Sie bitte ja oder nein an.");
const QString kAnswerKeys =
    QStringLiteral("Die Taste J antwortet ja, die Taste N nein, und beide gehen weiter zur nächsten Frage.");

QString name(const char* kind, int number) {
    return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(number);
}

FrameSpec questionnaireFrame() {
    // clang-format off
    return {FrameSpec::Sizeable, {34, 26}, {893, 708}, Surface::ButtonFace, {kMsSansSerif, 11},
            "Fragebögen --- " + QString::fromUtf8(settings::PublisherAddress) +
                " --> schauen Sie mal vorbei und laden Sie sich die neuste Version vom Kalvorin runter",
            "Fragebogen"};
    // clang-format on
}

QRadioButton* addRadio(QGroupBox& box, int number, QPoint pos, const LayoutScale& scale) {
    auto* radio = new QRadioButton(&box);
    radio->setObjectName(name("RadioButton", number));
    radio->setGeometry(scale(QRect(pos, kRadioSize)));
    return radio;
}

// A pair can only be cleared by switching off its exclusivity for a moment.
void clear(QRadioButton* radio) {
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

}  // namespace

TForm4::TForm4(ScreenSet& screens) : Form(questionnaireFrame()), screens_(screens) {
    setObjectName("Form4");
    // clang-format off
    const LabelSpec labels[] = {
        {"Label21", {264, 8}, "Kreuzen Sie bitte ja oder nein an ...", {kArial, 13, FontStyle::Bold | FontStyle::Underline}, ink::red},
        {"Label22", {784, 8}, "", {kArial, 19, FontStyle::Bold | FontStyle::Italic}, ink::green},
        {"Label23", {24, 16}, "ja", {kArial, 11, FontStyle::Bold}, ink::green},
        {"Label24", {48, 16}, "nein", {kArial, 11, FontStyle::Bold}, ink::red},
    };
    // clang-format on
    addLabels(content(), labels);
    Label22 = findChild<Label*>("Label22");
    // The instruction is read as the questionnaire opens, not again on the way back from the
    // message (the row the focus lands on says the page); screen readers read a dialog's
    // labels each time it becomes active, a window's description as it opens. It is heard
    // without its dots ("Punkt Punkt Punkt"), and on the first opening with the keys that
    // answer, once.
    setAccessibleRole(*this, QAccessible::Window);
    control<Label>("Label21")->setAccessibleName(kInstruction);
    setReadOnOpening(joinForReading({kInstruction, kAnswerKeys}));

    const FontSpec statementFont{kArial, 12};
    for (int i = 0; i < kItemsPerPage; ++i) {
        const int n = i + 1;
        const int top = rowTop(i);
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.statement = addLabel(content(), {"", {kStatementX, top}, "", statementFont, ink::windowText});
        row.statement->setObjectName(name("Label", n));
        // The statement is there for a flat review, beside its row; as the focus enters the
        // row, the row box says it (the label is not on the focus's way).
        row.box = new QGroupBox(&content());
        row.box->setObjectName(name("GroupBox", n));
        row.box->setGeometry(layoutScale()(QRect({kBoxX, top - kBoxAboveStatement}, kBoxSize)));
        row.yes = addRadio(*row.box, 2 * n - 1, kYesInBox, layoutScale());
        row.no = addRadio(*row.box, 2 * n, kNoInBox, layoutScale());
        row.yes->setAccessibleName("ja");
        row.no->setAccessibleName("nein");
        setAccessibleKeyBinding(*row.yes, "j");
        setAccessibleKeyBinding(*row.no, "n");
        row.yes->installEventFilter(this);
        row.no->installEventFilter(this);
    }

    const ButtonBinding<TForm4> buttons[] = {
        {{"Button1", {728, 584}, {107, 25}, "&weiter"}, &TForm4::Button1Click},
    };
    addButtons(*this, buttons);
    // "&weiter" shows the focus like every other control, not the default button's frame all
    // the time; Enter still presses it (see eventFilter).
    control<QPushButton>("Button1")->setAutoDefault(false);
    control("Button1")->installEventFilter(this);
    ring_ = new FocusRing(*this, [this](QWidget* focus) -> QWidget* {
        if (focus == control("Button1")) return focus;
        const auto row = std::find_if(rows_.begin(), rows_.end(),
                                      [focus](const Row& r) { return focus == r.yes || focus == r.no; });
        return row == rows_.end() ? nullptr : row->box;
    });
    // The page is said on the row the person arrives on; moving on within the page, that row
    // says its statement alone again.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!pageSaidOn_ || !now || now->window() != this) return;
        const Row& row = rows_[*pageSaidOn_];
        if (now != row.yes && now != row.no) {
            row.box->setAccessibleName(rowName(*pageSaidOn_, false));
            pageSaidOn_.reset();
        }
    });
    showPage(run_.currentPage());
}

// The ring asks this screen which row has the focus: it goes before the rows do.
TForm4::~TForm4() { delete ring_; }

PageAnswers TForm4::answers() const {
    PageAnswers answers{};
    for (std::size_t i = 0; i < rows_.size(); ++i)
        answers[i] = rows_[i].yes->isChecked()  ? Answer::Yes
                     : rows_[i].no->isChecked() ? Answer::No
                                                : Answer::Unanswered;
    return answers;
}

void TForm4::showPage(int page) {
    for (int item = 1; item <= kItemsPerPage; ++item) {
        const Row& row = rows_[static_cast<std::size_t>(item - 1)];
        const QString statement = utf8(itemText(page, item));
        row.statement->setText(statement);
        clear(row.yes);
        clear(row.no);
    }
    // A screen reader hears the statement once, as the name of the captionless row that the
    // focus enters.
    for (std::size_t row = 0; row < rows_.size(); ++row)
        rows_[row].box->setAccessibleName(rowName(row, false));
    pageSaidOn_.reset();
    Label22->setText(utf8(pageIndicatorText(page)));
    focusFirstUnansweredRow();
}

// A row is heard as the focus enters it: its statement and where it is on the page (moving
// between its answers, only the answer is heard), and the page first where the person arrives
// on the page.
QString TForm4::rowName(std::size_t row, bool withPage) const {
    QString statement = rows_[row].statement->text().simplified();
    if (!statement.isEmpty() && !QStringLiteral(".?!").contains(statement.back()))
        statement += QLatin1Char('.');
    const QString position = QStringLiteral("%1 von %2.").arg(row + 1).arg(kItemsPerPage);
    return withPage ? joinForReading({QStringLiteral("Seite %1.").arg(Label22->text()), statement, position})
                    : joinForReading({statement, position});
}

QRadioButton* TForm4::focusTarget(std::size_t row) const {
    return rows_[row].no->isChecked() ? rows_[row].no : rows_[row].yes;
}

void TForm4::focusFirstUnansweredRow() {
    const PageAnswers current = answers();
    const auto first = std::find(current.begin(), current.end(), Answer::Unanswered);
    const auto row = first == current.end() ? 0 : static_cast<std::size_t>(first - current.begin());
    // Arriving on the page (it opens, it was turned, the message closed), the row the focus
    // lands on says the page first.
    if (pageSaidOn_ && *pageSaidOn_ != row)
        rows_[*pageSaidOn_].box->setAccessibleName(rowName(*pageSaidOn_, false));
    rows_[row].box->setAccessibleName(rowName(row, true));
    pageSaidOn_ = row;
    focusTarget(row)->setFocus(Qt::OtherFocusReason);
}

void TForm4::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    focusFirstUnansweredRow();
}

QRect TForm4::areaToShow(QWidget& focus) const {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [&focus](const Row& r) { return &focus == r.yes || &focus == r.no; });
    if (row == rows_.end()) return Form::areaToShow(focus);
    // The focused row's statement is what is read: the focused answer and the statement
    // beside it, as much of the statement as the view allows with the focus in view (a
    // block's rows above and below stay in view as before).
    const int edge = layoutScale()(4);
    const int aboveAndBelow = layoutScale()(50);
    const QRect answer(focus.mapTo(&content(), QPoint(0, 0)), focus.size());
    return row->statement->geometry().united(answer).adjusted(-edge, -aboveAndBelow, edge, aboveAndBelow);
}

void TForm4::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    // The keys have been told; later openings say the instruction alone.
    setReadOnOpening(kInstruction);
}

// Keyboard use of the rows: Tab and the up and down arrows go from row to row, left and
// right (or space) answer; "j" and "n" answer and go on to the next row. Tab, "j" or "n" on
// the last row reach "&weiter".
bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        control<QPushButton>("Button1")->click();
        return true;
    }
    if (watched == control("Button1")) {
        if (key->key() != Qt::Key_Backtab) return false;
        focusTarget(rows_.size() - 1)->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    auto* radio = qobject_cast<QRadioButton*>(watched);
    return radio && moveFocus(radio, key->key());
}

bool TForm4::moveFocus(QRadioButton* from, int key) {
    const auto at = std::find_if(rows_.begin(), rows_.end(),
                                 [from](const Row& r) { return r.yes == from || r.no == from; });
    if (at == rows_.end()) return false;
    const auto row = static_cast<std::size_t>(at - rows_.begin());
    const bool onYes = from == at->yes;
    const auto goOn = [&](Qt::FocusReason reason) {
        if (row + 1 == rows_.size())
            control("Button1")->setFocus(reason);
        else
            focusTarget(row + 1)->setFocus(reason);
    };
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            // Checked first, so that the focus arrives on a button that already says its answer.
            QRadioButton* other = onYes ? at->no : at->yes;
            other->click();
            other->setFocus(Qt::OtherFocusReason);
            return true;
        }
        case Qt::Key_J:
        case Qt::Key_N:
            (key == Qt::Key_J ? at->yes : at->no)->click();
            goOn(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            const bool down = key == Qt::Key_Down;
            if ((down && row + 1 == rows_.size()) || (!down && row == 0)) return true;
            focusTarget(down ? row + 1 : row - 1)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        case Qt::Key_Tab: goOn(Qt::TabFocusReason); return true;
        case Qt::Key_Backtab:
            if (row == 0)
                control("Button1")->setFocus(Qt::BacktabFocusReason);
            else
                focusTarget(row - 1)->setFocus(Qt::BacktabFocusReason);
            return true;
        default: return false;
    }
}

void TForm4::Button1Click() {
    const SubmitOutcome outcome = run_.submitPage(answers());
    if (std::holds_alternative<Incomplete>(outcome)) {
        screens_.Form9().ShowModal();
        focusFirstUnansweredRow();  // the row the message is about
    } else if (const auto* next = std::get_if<NextPage>(&outcome)) {
        showPage(next->page);
    } else {
        screens_.Form8().showResult(std::get<Completed>(outcome).result);
        screens_.Form8().ShowModal();
        run_.finishRun();
        showPage(run_.currentPage());
        Close();
    }
}
