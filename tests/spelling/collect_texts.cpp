// Prints every German text the program shows, one per line as "where<TAB>text": each
// screen's caption and the texts of its controls (labels, button captions without their
// mnemonic marks, group box titles, accessible names and descriptions, tool tips), the
// statements and page indicators of all four questionnaire pages, the result lines of a
// finished run, and the texts of the desktop entry and the metainfo, each without the web
// and e-mail addresses in it. The texts come from the built screens and the engine, so a
// new text is checked without being listed here.
// Usage: collect_texts DESKTOP_FILE METAINFO_FILE
#include "build_settings.h"
#include "item_bank.h"
#include "private_runtime_dir.h"
#include "results_screen.h"
#include "screen_set.h"
#include "start_up.h"
#include "test_run.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTextStream>
#include <QXmlStreamReader>

using namespace kit;

namespace {

QTextStream out(stdout);

void show(const QString& where, QString text) {
    text.replace('\n', ' ');
    // The web and e-mail addresses are build settings, not words.
    for (const char* address : {settings::PublisherAddress, settings::ContactEmail})
        text.replace(QString::fromUtf8(address), "");
    if (!text.trimmed().isEmpty()) out << where << '\t' << text << '\n';
}

// "B&eenden" reads "Beenden"; "&&" is a literal "&".
QString withoutMnemonics(const QString& caption) {
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        plain += caption[i];
    }
    return plain;
}

// The about box's last line is English by design; it is the one text left out.
bool isEnglish(const QWidget& form, const QWidget& control) {
    return form.objectName() == "Form2" && control.objectName() == "Label7";
}

void collectScreen(const QWidget& form) {
    const QString name = form.objectName();
    show(name + " caption", form.windowTitle());
    show(name + " accessible name", form.accessibleName());
    show(name + " accessible description", form.accessibleDescription());
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (isEnglish(form, *w)) continue;
        const QString where = name + "." + w->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(w)) show(where, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            show(where, withoutMnemonics(button->text()));
        if (const auto* box = qobject_cast<const QGroupBox*>(w)) show(where, withoutMnemonics(box->title()));
        show(where + " accessible name", w->accessibleName());
        show(where + " accessible description", w->accessibleDescription());
        show(where + " tool tip", w->toolTip());
        show(where + " what's this", w->whatsThis());
    }
}

void collectEngine() {
    for (int page = 1; page <= kalvorin::kPageCount; ++page) {
        show(QStringLiteral("page %1 indicator").arg(page), utf8(kalvorin::pageIndicatorText(page)));
        for (int item = 1; item <= kalvorin::kItemsPerPage; ++item)
            show(QStringLiteral("page %1 item %2").arg(page).arg(item), utf8(kalvorin::itemText(page, item)));
    }
}

bool collectDesktopEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    const QStringList shown = {"Name", "GenericName", "Comment", "Keywords"};
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString key = line.section('=', 0, 0);
        // Untranslated keys and German translations; other languages are not ours to check.
        const QString base = key.section('[', 0, 0);
        const QString locale = key.contains('[') ? key.section('[', 1).chopped(1) : QString();
        if (shown.contains(base) && (locale.isEmpty() || locale.startsWith("de")))
            show("desktop entry " + key, line.section('=', 1).replace(';', ' '));
    }
    return true;
}

bool collectMetainfo(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QStringList shown = {"name", "summary", "p", "li", "developer_name", "caption"};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString element = xml.name().toString();
        const QString lang = xml.attributes().value("xml:lang").toString();
        if (!shown.contains(element) || !(lang.isEmpty() || lang.startsWith("de"))) continue;
        show("metainfo " + element, xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
    }
    return !xml.hasError();
}

}  // namespace

int main(int argc, char* argv[]) {
    const PrivateRuntimeDir runtime;
    const auto app = startApplication(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: collect_texts DESKTOP_FILE METAINFO_FILE\n";
        return 2;
    }

    ScreenSet screens;
    // The results screen with the lines of a finished run.
    kalvorin::TestRun run;
    kalvorin::SubmitOutcome outcome;
    kalvorin::PageAnswers yes;
    yes.fill(kalvorin::Answer::Yes);
    for (int page = 1; page <= kalvorin::kPageCount; ++page) outcome = run.submitPage(yes);
    screens.Form8().showResult(std::get<kalvorin::Completed>(outcome).result);

    for (const Form* form : screens.forms()) collectScreen(*form);
    collectEngine();
    bool ok = collectDesktopEntry(QString::fromLocal8Bit(argv[1]));
    ok = collectMetainfo(QString::fromLocal8Bit(argv[2])) && ok;
    if (!ok) QTextStream(stderr) << "collect_texts: cannot read the desktop entry or the metainfo\n";
    return ok ? 0 : 1;
}
