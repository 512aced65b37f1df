#pragma once
// The save dialog of an animation export: "Spara animation", a GIF or an MP4 file.

#include <functional>
#include <optional>
#include <string>

namespace ondrova::platform {

class TCustomForm;

inline constexpr const char* kSaveAnimationCaption = "Spara animation";
inline constexpr const char* kGifFilter = "GIF-animation (*.gif)";
inline constexpr const char* kMp4Filter = "MP4-video (*.mp4)";

// Asks for the file to write, modal over owner. A name typed without either extension
// gets the one of the chosen filter. Nothing when the user cancels.
std::optional<std::string> PromptSaveAnimation(TCustomForm& owner);

// Tests answer in place of the dialog; an empty prompt restores it.
using TSaveAnimationPrompt = std::function<std::optional<std::string>(TCustomForm& owner)>;
void SetSaveAnimationPrompt(TSaveAnimationPrompt prompt);

// The name the dialog returns for a name the user chose under a filter.
std::string WithFilterExtension(const std::string& path, const std::string& filter);

}  // namespace ondrova::platform
