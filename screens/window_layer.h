#pragma once

// Everything a screen module builds with: controls, layout tables, the form and its placement.

#include "controls.h"
#include "form.h"
#include "layout.h"
#include "placement.h"
