#include "layout.h"

#include "colours.h"

Label* addLabel(QWidget& parent, const LabelSpec& spec) {
    auto* label = new Label(&parent);
    label->setObjectName(spec.name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(makeFont(spec.font));
    label->setAlignment(spec.alignment);
    // The text reads on what is drawn under it: the label's own background, else its screen's.
    if (spec.background) fillBackground(*label, *spec.background);
    QPalette palette = label->palette();
    const bool large = isLargeText(spec.font.pixelSize, spec.font.style & Bold);
    palette.setColor(QPalette::WindowText,
                     inkColor(spec.ink, palette, palette.color(QPalette::Window), large));
    label->setPalette(palette);
    label->move(spec.pos);
    label->setText(spec.text);
    if (spec.size) label->setFixed(*spec.size);
    if (parent.window()->isVisible()) label->measure();
    return label;
}

Button* addButton(QWidget& parent, const ButtonSpec& spec) {
    auto* button = new Button(spec.text, &parent);
    button->setObjectName(spec.name);
    button->setGeometry(QRect(spec.pos, spec.size));
    button->setCursor(spec.cursor);
    return button;
}

PictureBox* addPicture(QWidget& parent, const PictureSpec& spec) {
    auto* box = new PictureBox(&parent);
    box->setObjectName(spec.name);
    box->setGeometry(QRect(spec.pos, spec.box));
    box->setPicture(QString::fromLatin1(spec.resource));
    box->setAccessibleName(QString::fromUtf8(spec.description));
    return box;
}
