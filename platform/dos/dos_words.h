// The usage's closing line in a DOS user's words, for the DOS layer and the
// simulated DOS of the tests that stands in for it.
#pragma once

constexpr char kDosUsageClosing[] = "Errorlevel 0: stamped, or a file missing; 255: an error. See KESTRUM.DOC.";
