#pragma once
// A window stand-in for the frame computation: records what reaches the progress
// panel and bar; the bar refuses a maximum below its minimum as the real one does.

#include <stdexcept>
#include <string>
#include <vector>

#include "model/FrameSet.h"

namespace ondrova::test {

class FakeComputeHost : public ComputeHost {
 public:
  FakeComputeHost(int32_t cw, int32_t ch, bool linear) : cw_(cw), ch_(ch), linear_(linear) {}

  int32_t ClientWidth() override { return cw_; }
  int32_t ClientHeight() override { return ch_; }
  bool LinearDown() override { return linear_; }
  void SetProgressMax(int32_t value) override {
    if (value < 0) throw std::runtime_error("TProgressBar property out of range");
    max = value;
    log.push_back("max " + std::to_string(value));
  }
  void SetProgressPosition(int32_t value) override { positions.push_back(value); }
  int32_t ProgressPanelWidth() override { return 409; }
  int32_t ProgressPanelHeight() override { return 121; }
  void PlaceProgressPanel(int32_t left, int32_t top) override {
    log.push_back("place " + std::to_string(left) + " " + std::to_string(top));
  }
  void ShowProgressPanel() override {
    visible = true;
    log.push_back("show");
  }
  void HideProgressPanel() override {
    visible = false;
    log.push_back("hide");
  }
  void ServeEventsWhileBusy() override { ++serves; }

  int32_t max = -1;
  bool visible = false;
  int serves = 0;
  std::vector<int32_t> positions;
  std::vector<std::string> log;

 private:
  int32_t cw_, ch_;
  bool linear_;
};

}  // namespace ondrova::test
