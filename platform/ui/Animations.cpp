/*
 * Registers TAnimate's streamed properties and keeps its playing state, raising OnStart and OnStop
 * on changes. During loading, SetActive only records the flag; Loaded then starts playing, so
 * OnStart fires after every property has been read.
 */
#include "platform/ui/Animations.h"

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_DEFINE_ENUM(TCommonAVI, "aviNone", "aviFindFolder", "aviFindFile", "aviFindComputer", "aviCopyFiles", "aviCopyFile",
               "aviRecycleFile", "aviEmptyRecycle", "aviDeleteFile")

KW_BEGIN_CLASS(TAnimate, TWinControl)
b.Prop("CommonAVI", &TAnimate::CommonAVI, &TAnimate::SetCommonAVI);
b.Prop("FileName", &TAnimate::FileName, &TAnimate::SetFileName);
b.Prop("Active", &TAnimate::Active, &TAnimate::SetActive);
b.Prop("Center", &TAnimate::Center, &TAnimate::SetCenter);
b.Prop("Transparent", &TAnimate::Transparent, &TAnimate::SetTransparent);
b.Prop("Repetitions", &TAnimate::Repetitions, &TAnimate::SetRepetitions);
b.Prop("StartFrame", &TAnimate::StartFrame, &TAnimate::SetStartFrame);
b.Prop("StopFrame", &TAnimate::StopFrame, &TAnimate::SetStopFrame);
b.Event("OnStart", "TNotifyEvent", &TAnimate::OnStart);
b.Event("OnStop", "TNotifyEvent", &TAnimate::OnStop);
b.Creatable();
KW_END_CLASS(TAnimate)

TAnimate::TAnimate(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 100, 80); }

void TAnimate::SetActive(bool a) {
    // While loading, the flag is only recorded, with no events; Loaded starts playing.
    if (ComponentState() & csLoading) {
        active_ = a;
        return;
    }
    if (a == active_) return;
    if (a)
        Play(startFrame_, stopFrame_, repetitions_);
    else
        Stop();
}

// Overwrites the stored frames and count with the arguments, and raises OnStart even when already
// active.
void TAnimate::Play(int fromFrame, int toFrame, int count) {
    startFrame_ = fromFrame;
    stopFrame_ = toFrame;
    repetitions_ = count;
    active_ = true;
    Changed(TControlChange::State);
    OnStart(this);
}

void TAnimate::Stop() {
    // Stopping an inactive clip raises no OnStop.
    if (!active_) return;
    active_ = false;
    Changed(TControlChange::State);
    OnStop(this);
}

void TAnimate::Loaded() {
    TWinControl::Loaded();
    if (active_) {
        // Play runs with the loaded frames and count, and raises OnStart.
        active_ = false;
        Play(startFrame_, stopFrame_, repetitions_);
    }
}

}  // namespace kw
