// The simulated desktop that the settings tests read and write: its common
// application-data folder holds the "tivolen" folder and no settings file yet,
// and the record stands as start-up leaves it before reading the file.
#pragma once

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"
#include "settings/Settings.h"

namespace tivolen::test {

class SettingsDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetOs(&desktop);
    desktop.folders.insert(u"C:\\ProgramData\\tivolen");
    SettingsRecord = {};
    SetDefaultSettings();
  }
  void TearDown() override { SetOs(previous_); }

  sim::SimDesktop desktop;

 private:
  Os* previous_ = nullptr;
};

}  // namespace tivolen::test
