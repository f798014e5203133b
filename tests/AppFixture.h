#pragma once
// A fresh application with its frame for each GUI test, a temporary settings folder,
// and message boxes recorded instead of shown.

#include "app/DumpApp.h"
#include "tests/TempDir.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DumpWindow;

struct ShownMessage {
    QString Text;
    QString Caption;
    unsigned Flags;
    bool Beeped; // a beep came just before it
};

class AppFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DumpWindow* Open(const std::string& path);
    // Lets posted events, repaints and timers of the next few milliseconds run.
    static void Settle(int ms = 20);

    TempDir Dir;
    std::unique_ptr<DumpApp> TheApp;
    std::vector<ShownMessage> Messages;
    int Beeps = 0;
    int Answer = 1; // what a recorded box answers

private:
    bool PendingBeep = false;
};
