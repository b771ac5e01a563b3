#pragma once

// Screens are tables of controls handed to one builder, plus the handlers of their buttons.
// The builders place each control at its screen's layout scale (Form::layoutScale).
// Every control carries its name (Label3, Button1, ...) as object name.

#include "controls.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <optional>

namespace kit {

struct LabelSpec {
    QString name;
    QPoint pos;
    QString text;
    FontSpec font;
    Ink ink = ink::windowText;
    std::optional<QSize> size = std::nullopt;  // fixed size; labels otherwise fit their text
    std::optional<Surface> background = std::nullopt;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

struct ButtonSpec {
    QString name;
    QPoint pos;
    QSize size;
    QString text;  // "&" marks the mnemonic
    Qt::CursorShape cursor = Qt::CrossCursor;
};

struct PictureSpec {
    QString name;
    QPoint pos;
    QSize box;
    const char* resource;          // Qt resource path of the JPEG
    const char* description = "";  // what it shows, in a short German sentence, for screen readers
};

Label* addLabel(QWidget& parent, const LabelSpec& spec);
Button* addButton(QWidget& parent, const ButtonSpec& spec);
PictureBox* addPicture(QWidget& parent, const PictureSpec& spec);

/// Adds every label of a table.
template <std::size_t N>
void addLabels(QWidget& parent, const LabelSpec (&labels)[N]) {
    for (const auto& spec : labels) addLabel(parent, spec);
}

/// A button of a screen's table together with the handler its click runs.
template <typename F>
struct ButtonBinding {
    ButtonSpec spec;
    void (F::*handler)();
};

/// Adds the buttons of a table to the content of `form` and connects each click to its
/// handler on `form`.
template <typename F, std::size_t N>
void addButtons(F& form, const ButtonBinding<F> (&buttons)[N]) {
    for (const auto& binding : buttons) {
        QObject::connect(addButton(form.content(), binding.spec), &QPushButton::clicked, &form,
                         [&form, handler = binding.handler] {
                             if (form.takesInput()) (form.*handler)();
                         });
    }
}

}  // namespace kit
