// The scripted-input format of `--script FILE`: a JSON object {"steps": [...]}, each step one of
//   {"press": [x, y]}            the pointer goes down this frame at a world position
//   {"press_px": [px, py]}       ... at a screen position in pixels (y up)
//   {"move": [x, y], "frames": n}     the pointer moves in a straight line to a world position, one
//   {"move_px": [px, py], "frames": n} position per frame over n frames (default 1), the last exactly it
//   {"release": true}            the pointer goes up this frame where it is
//   {"wait": n}                  n frames with the pointer as it is
//   {"until": "Group.Event", "max_frames": n}  frames until that hub event is raised (counting from the
//                                frame the step before it ended in); fails after n
//   {"tap": "ObjectName"}        press, and next frame release, at the centre of a visible UI element
//   {"slide": "SliderName", "value": v}  press, and next frame release, on a visible slider where its
//                                value is v (the slider's own rounding applies)
//   {"solve": true}              draw the current level's solution as a player would
//   {"finish_level": true}       debug: leave the level as the next button does (LevelEvents.FinishLevel)
// docs/automation.md is the reference for authors.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

struct ScriptStep {
    enum class Kind { Press, Move, Release, Wait, Until, Tap, Slide, Solve, FinishLevel };
    Kind kind = Kind::Wait;
    bool pixels = false;  // press_px / move_px
    engine::Vec2 target;
    int frames = 1;     // move, wait
    std::string name;   // until: the event; tap, slide: the UI element
    float value = 0.f;  // slide
    int maxFrames = 0;  // until
    size_t number = 0;  // 1-based position in the file, for messages

    /// "step 3 (until LevelEvents.OnLevelWon)"
    std::string Describe() const;
};

struct Script {
    std::vector<ScriptStep> steps;
};

/// Parses script text. `eventNames` are the hub's events an `until` may name. Returns false with a message
/// naming `origin`, the step and what is wrong in `error`.
bool ParseScript(const std::string& text, const std::string& origin,
                 const std::vector<const char*>& eventNames, Script& script, std::string& error);
bool LoadScriptFile(const std::string& path, const std::vector<const char*>& eventNames, Script& script,
                    std::string& error);
