// What C libraries print straight to file descriptor 2 is held back and handed over, and the
// stream is restored afterwards, with nothing lost when the caller does not take the text.
#include "engine/platform/StderrCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void writeRaw(const char* text)
{
    ASSERT_EQ(::write(STDERR_FILENO, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
}

} // namespace

TEST(StderrCapture, HandsOverWhatWasWrittenAndRestoresTheStream)
{
    engine::StderrCapture capture;
    writeRaw("ALSA lib one\n");
    std::fprintf(stderr, "ALSA lib two\n");
    EXPECT_EQ(capture.finish(), "ALSA lib one\nALSA lib two\n");
    EXPECT_EQ(capture.finish(), "");
    // The stream is back: a capture started now sees only what comes after it.
    engine::StderrCapture next;
    writeRaw("later\n");
    EXPECT_EQ(next.finish(), "later\n");
}

TEST(StderrCapture, WhatIsNotTakenIsPrintedWhenTheCaptureEnds)
{
    engine::StderrCapture outer;
    {
        engine::StderrCapture inner;
        writeRaw("kept\n");
    }
    EXPECT_EQ(outer.finish(), "kept\n");
}
