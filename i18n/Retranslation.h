// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts a widget sets from tr(), set again when the language changes: each is a
// function that sets one text, run once when it is added and again at every apply().
// A widget calls apply() from its changeEvent on QEvent::LanguageChange, so a switch
// redraws it at once, with its edits' texts and its state untouched.

#include <functional>
#include <utility>
#include <vector>

namespace ondrova {

class Retranslation {
 public:
  void add(std::function<void()> setText) {
    setText();
    setters_.push_back(std::move(setText));
  }
  void apply() const {
    for (const auto& setText : setters_) setText();
  }

 private:
  std::vector<std::function<void()>> setters_;
};

}  // namespace ondrova
