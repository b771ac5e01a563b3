#pragma once

#include "about_box.h"
#include "main_screen.h"
#include "message_screen.h"
#include "modal_script.h"
#include "overview_screen.h"
#include "profile_screen.h"
#include "questionnaire_screen.h"
#include "results_screen.h"
#include "screen_set.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

/// A fresh screen set with the main screen shown, as after start-up.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        // Every screen as it is when shown; labels measure their texts then.
        for (kit::Form* form : screens.forms()) form->measureLabels();
        screens.Form1().show();
        QApplication::processEvents();
    }

    ScreenSet screens;
};
