#pragma once

// Ends the program with a failure status from anywhere, the kernel update
// included: allocation goes back to the C heap first, so the static objects
// give their blocks back where they took them as the program ends.
[[noreturn]] void GosExitFailure();
