// Animations: a clip played while a long task runs.
#pragma once

#include <string>

#include "platform/ui/Controls.h"

namespace kw {

// The names registered in Animations.cpp follow these enumerators one for one, in this order.
enum TCommonAVI {
    aviNone,
    aviFindFolder,
    aviFindFile,
    aviFindComputer,
    aviCopyFiles,
    aviCopyFile,
    aviRecycleFile,
    aviEmptyRecycle,
    aviDeleteFile
};
KW_DECLARE_ENUM(TCommonAVI)

// A clip played while a long task runs; headless it only keeps its state.
class TAnimate : public TWinControl {
    KW_CLASS(TAnimate)
public:
    explicit TAnimate(TComponent* owner);
    TCommonAVI CommonAVI() const { return commonAVI_; }
    void SetCommonAVI(TCommonAVI a) { commonAVI_ = a; }
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& f) { fileName_ = f; }
    bool Active() const { return active_; }
    // True plays with the stored StartFrame, StopFrame and Repetitions; while loading, the value
    // is only stored.
    void SetActive(bool a);
    bool Center() const { return center_; }
    void SetCenter(bool c) { center_ = c; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    int Repetitions() const { return repetitions_; }
    // These setters only store their values. A running play keeps its values until the next Play
    // or SetActive(true).
    void SetRepetitions(int r) { repetitions_ = r; }
    int StartFrame() const { return startFrame_; }
    void SetStartFrame(int f) { startFrame_ = f; }
    int StopFrame() const { return stopFrame_; }
    void SetStopFrame(int f) { stopFrame_ = f; }
    // Replaces the stored StartFrame, StopFrame and Repetitions with its arguments, so the
    // properties then read them back.
    void Play(int fromFrame, int toFrame, int count);
    void Stop();
    void Loaded() override;

    TNotifyEvent OnStart;
    TNotifyEvent OnStop;

private:
    TCommonAVI commonAVI_ = aviNone;
    std::string fileName_;
    bool active_ = false;
    bool center_ = true;
    bool transparent_ = true;
    // Until set, SetActive(true) passes these three values to Play: start 1, stop 0 and count 0.
    int repetitions_ = 0;
    int startFrame_ = 1;
    int stopFrame_ = 0;
};

}  // namespace kw
