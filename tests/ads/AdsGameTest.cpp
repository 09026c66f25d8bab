// The game with its ads manager and test ads, headless.
#include <gtest/gtest.h>
