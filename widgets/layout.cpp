/*
 * Turns one spec at a time into a label, button or picture box that is a child of `parent`, which
 * deletes it. Specs hold unscaled layout units; each builder scales them once, by the factor of
 * the form that `parent` sits in. So `parent` must already be inside its form when controls are
 * added.
 */
#include "layout.h"

#include "colours.h"
#include "form.h"

namespace kit {

namespace {

// The scale of the screen whose layout `parent` is part of.
LayoutScale scaleOf(const QWidget& parent) {
    const auto* form = qobject_cast<const Form*>(parent.window());
    // Outside a Form the factor is 1.0, so the spec's numbers apply unchanged.
    return form ? form->layoutScale() : LayoutScale();
}

}  // namespace

Label* addLabel(QWidget& parent, const LabelSpec& spec) {
    const LayoutScale scale = scaleOf(parent);
    auto* label = new Label(&parent);
    label->setObjectName(spec.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(makeFont(spec.font, scale));
    label->setAlignment(spec.alignment);
    // The text reads on what is drawn under it: the label's own background, else its screen's.
    if (spec.background) fillBackground(*label, *spec.background);
    QPalette palette = label->palette();
    // Judged by the unscaled pixel size, so the choice is the same at every layout scale.
    const bool large = isLargeText(spec.font.pixelSize, spec.font.style.testFlag(FontStyle::Bold));
    palette.setColor(QPalette::WindowText,
                     inkColor(spec.ink, palette, palette.color(QPalette::Window), large));
    label->setPalette(palette);
    label->move(scale(spec.pos));
    label->setText(spec.text);
    if (spec.size) label->setFixed(scale(*spec.size));
    // On a window not yet shown, measuring is left to the form's opening.
    if (parent.window()->isVisible()) label->measure();
    return label;
}

Button* addButton(QWidget& parent, const ButtonSpec& spec) {
    auto* button = new Button(spec.text, &parent);
    button->setObjectName(spec.name);
    // Position and size round separately: at 1.25, x 10 and width 10 both become 13.
    button->setGeometry(scaleOf(parent)(QRect(spec.pos, spec.size)));
    button->setCursor(spec.cursor);
    return button;
}

PictureBox* addPicture(QWidget& parent, const PictureSpec& spec) {
    const LayoutScale scale = scaleOf(parent);
    auto* box = new PictureBox(&parent);
    box->setObjectName(spec.name);
    box->setGeometry(scale(QRect(spec.pos, spec.box)));
    box->setLayoutScale(scale.factor());
    box->setPicture(QString::fromLatin1(spec.resource));
    // UTF-8 keeps umlauts whole; Latin-1 would split each into two characters.
    box->setAccessibleName(QString::fromUtf8(spec.description));
    return box;
}

}  // namespace kit
