#pragma once

/// Keeps Qt's notes that are expected in a headless run (the offscreen platform cannot
/// raise windows and says so each time a screen opens) out of the output; every other
/// message goes through as before.
void installQuietMessageHandler();
