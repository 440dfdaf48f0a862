/*
 * Passes Show and Hide on to a linked target, after a delay if one is set. Each call first stops
 * the routines still waiting, so a late Show can't undo a newer Hide.
 */
#include "game/ui/anim/MgAnimationLink.h"

#include "game/ui/anim/MgObject.h"

template <class Linked> void MgAnimationLinkTo<Linked>::Show() {
    this->StopAllRoutines();
    if (this->Showing())
        this->StartRoutine(CoShow(delay));
    else if (Linked* link = m_Link.Get())
        link->Show();
}

template <class Linked> void MgAnimationLinkTo<Linked>::Hide(bool immediately) {
    this->StopAllRoutines();
    // An immediate hide, or one on an inactive object, skips the delay.
    if (immediately || !this->Showing()) {
        if (Linked* link = m_Link.Get()) link->Hide(immediately);
        return;
    }
    this->StartRoutine(CoHide(delayHide ? delay : 0));
}

template <class Linked> wag::Routine MgAnimationLinkTo<Linked>::CoShow(float wait) {
    if (wait > 0) co_await wag::WaitSeconds{wait};
    if (Linked* link = m_Link.Get()) link->Show();
}

template <class Linked> wag::Routine MgAnimationLinkTo<Linked>::CoHide(float wait) {
    if (wait > 0) co_await wag::WaitSeconds{wait};
    if (Linked* link = m_Link.Get()) link->Hide(false);
}

// The template bodies exist only in this file, so each linked type needs its instantiation here to
// link elsewhere.
template class MgAnimationLinkTo<MgAnimation>;
template class MgAnimationLinkTo<MgObject>;
