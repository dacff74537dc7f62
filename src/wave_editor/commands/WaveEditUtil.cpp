/*
 * Builds the wave's context menu and carries out its commands. menuEntries takes a snapshot of
 * what is possible now, showPopup hands it to the presenter, and the chosen entry calls back into
 * one of the command methods. Commands that edit the wave fill or change a scratch model inside
 * replaceWave or modifyWave, so that a whole edit arrives as one change. Where a selection is
 * shown, the flips are passed on to it. Copy and paste report their result as posted text.
 */
#include "wave_editor/commands/WaveEditUtil.h"

#include "framework/events/EventFactory.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "plugin_state/clipboard/WaveClipboard.h"
#include "plugin_state/document/WaveSettingsState.h"
#include "plugin_state/wave/WaveStateModel.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/services/UiModifierState.h"
#include "wave_editor/display/WaveGuiUtil.h"
#include "wave_editor/edit/WaveEdit.h"
#include "wave_editor/menu/WaveMenuPresenter.h"
#include "wave_editor/selection/WaveSelection.h"
#include "wave_editor/selection/WaveSelectionController.h"
#include "wave_editor/snap/WaveSnapUtil.h"

#include <algorithm>

namespace
{
// The smallest and the largest level of a wave's points; (0, 0) without points.
std::pair<float, float> levelRange (const WaveStateModel& wave)
{
    const auto& points = wave.getPoints();

    if (points.empty())
        return { 0.0f, 0.0f };

    float low = points.front()->y, high = low;

    for (auto& p : points)
    {
        low = std::min (low, p->y);
        high = std::max (high, p->y);
    }

    return { low, high };
}

// The wave's levels mapped linearly onto low..high. The wave model's stretch
// gives nothing when the target span is 0 or equals the wave's own span
// (offset not compared); pasting "into the range" still has to land there:
// a flat wave at low, or the wave moved by the offset.
std::unique_ptr<WaveStateModel> mappedOnto (const WaveStateModel& wave, float low, float high)
{
    const auto [minY, maxY] = levelRange (wave);
    const float span = maxY - minY;

    if (span == 0.0f || (minY == low && maxY == high))
        return {};

    if (auto stretched = wave.createStretched (low, high))
        return stretched;

    auto mapped = std::make_unique<WaveStateModel>();
    auto& modifier = mapped->getWaveModifier();

    // Each level keeps its relative place: a wave from 0 to 0.5 mapped onto 0.25 to 0.75 sends 0.5
    // to 0.25 + 0.5 / 0.5 * 0.5 = 0.75. The clamp keeps rounding from pushing a level past the
    // limits of a point; x and factor are carried over.
    for (auto& point : wave.getPoints())
        modifier.addPoint (point->x, std::clamp (low + (high - low) / span * (point->y - minY), WavePoint::minY, WavePoint::maxY),
                           point->factor, {});

    return mapped;
}
} // namespace

// The parts are kept as references, so they must outlive this object.
WaveEditUtil::WaveEditUtil (Parts parts)
    : ServiceProviderCarrier (parts.provider),
      preferences (parts.provider.getService<Preferences> (ServiceDomain::instance)),
      wave (parts.wave),
      selection (parts.selection),
      gui (parts.gui),
      snap (parts.snap),
      settings (parts.settings)
{
    // The default presenter captures this, so a copy of the object would still show its menus
    // through the original.
    menuPresenter = [this] (WaveMenuEntries entries, juce::Component& target, std::optional<juce::Rectangle<int>> area,
                            std::function<void()> closed)
    {
        WaveMenuPresenter::show (getServiceProvider(), gui.getLookAndFeel(), std::move (entries), target, area, std::move (closed));
    };
}

// Without preferences, or with any stored value other than "Yes", the default counts as off.
bool WaveEditUtil::readSnapDefault() const
{
    return preferences != nullptr && preferences->get (PreferenceKeys::snapToGridByDefault()) == "Yes";
}

// The enabled states and ticks are computed once, here, and do not follow later changes while the
// menu is open. The commands therefore check again whatever they depend on, such as the clipboard.
WaveMenuEntries WaveEditUtil::menuEntries (const PopupSetup&)
{
    const int n = wave.getNumPoints();
    const bool selectionActive = selection.active.getValue();
    const bool snapDefault = readSnapDefault();
    auto* clipboard = gui.getClipboard();
    // A true result of refresh means there is nothing to paste; both paste commands read it the
    // same way.
    const bool clipboardHasContent = clipboard != nullptr && ! clipboard->refresh();

    // The actions run after the menu closed; the control (and this object)
    // may be gone by then, which the popup's target check covers.
    auto item = [] (const char* text, bool enabled, bool ticked, std::function<void()> action)
    {
        WaveMenuEntry entry;
        entry.text = text;
        entry.enabled = enabled;
        entry.ticked = ticked;
        entry.action = std::move (action);
        return entry;
    };

    // Selecting all needs at least two points. Copy and paste work on the whole wave, so they are
    // off while a selection is active, and a locked first point rules out the horizontal flip,
    // which would move it.
    return { WaveMenuEntry::section ("WAVE"),
             item ("Select all points", n > 1, false, [this] { selection.selectAll(); }),
             item ("Move points to grid", n > 0, false, [this] { snapPoints(); }),
             item ("Flip horizontal", n > 0 && ! snap.lockFirstPoint, false, [this] { flipHorizontal(); }),
             item ("Flip vertical", n > 0, false, [this] { flipVertical(); }),
             item ("Copy wave", ! selectionActive, false, [this] { copyWave(); }),
             item ("Paste wave", ! selectionActive && clipboardHasContent, false, [this] { wavePaste(); }),
             WaveMenuEntry::section ("GRID"),
             item ("Triplet", true, settings.showTripletGrid.getValue(), [this] { toggleTriplet(); }),
             item ("Snap on by default", true, snapDefault, [this, snapDefault] { toggleSnapDefault (snapDefault); }) };
}

void WaveEditUtil::showPopup (const std::optional<juce::Point<int>>& screenPosition, juce::Component& target, const PopupSetup& setup)
{
    auto entries = menuEntries (setup);

    if (! menuPresenter)
        return;

    // The presenter gets an area 80 wide and 1 high starting at the position; without a position
    // it gets none and has only the target to go by.
    std::optional<juce::Rectangle<int>> area;
    if (screenPosition.has_value())
        area = juce::Rectangle<int> (screenPosition->x, screenPosition->y, 80, 1);

    // The control can be deleted while the menu is open. The plain pointer to gui is followed only
    // after the safe pointer has shown that the control still exists.
    juce::Component::SafePointer<juce::Component> control (&gui.getControl());
    WaveGuiUtil* guiUtil = &gui;
    menuPresenter (std::move (entries), target, area, [control, guiUtil]
    {
        if (control != nullptr)
            guiUtil->callPopupClosed();
    });
}

// Snaps the selected points, or rebuilds the whole wave from snapped copies when no selection is
// shown. Factors are kept in both cases.
void WaveEditUtil::snapPoints()
{
    if (selection.getSelection() != nullptr)
    {
        auto& guiUtil = gui;
        const bool locked = snap.lockFirstPoint;
        auto& snapUtil = snap;

        modifyWave (wave, [&] (WaveStateModel& scratch)
        {
            const auto* record = scratch.getSelection();
            if (record == nullptr)
                return;

            // Targets and new values are paired by index and gathered first, so that the list
            // being read does not change under the loop.
            std::vector<const WavePoint*> targets;
            std::vector<WavePoint> values;
            for (auto& p : record->selectedPoints)
            {
                targets.push_back (p.get());
                values.push_back ({ snapUtil.snapX (p->x), snapUtil.snapY (p->y), p->factor });
            }

            auto& modifier = scratch.getWaveModifier();
            auto now = modifier.changePoints (targets, values, {});
            // Null entries are dropped so that selectPoints gets real points only. The selection
            // is then made anew from the moved points, because the old record still holds their
            // start positions from before the snap, and it is stored in the same edit as the move.
            now.erase (std::remove (now.begin(), now.end(), nullptr), now.end());
            auto fresh = WaveSelection::selectPoints (scratch, guiUtil, locked, &now, nullptr);
            modifier.setSelection (&fresh, {});
        });
        return;
    }

    replaceWave (wave, [this] (WaveStateModel& scratch)
    {
        auto& modifier = scratch.getWaveModifier();
        for (auto& p : wave.getPoints())
            modifier.addPoint (snap.snapX (p->x), snap.snapY (p->y), p->factor, {});
    });
}

// Mirrors each point's x about the cycle and leaves its level and factor as they are.
void WaveEditUtil::flipHorizontal()
{
    if (auto* shown = selection.getSelection())
    {
        shown->flipHorizontal();
        return;
    }

    replaceWave (wave, [this] (WaveStateModel& scratch)
    {
        auto& modifier = scratch.getWaveModifier();
        bool first = true;

        for (auto& p : wave.getPoints())
        {
            // Mirroring reverses the order: points at 0, 100 and cycle become cycle, cycle - 100
            // and 0. Each new x is thus no larger than those already in scratch, so it is inserted
            // against the current front. The first point is added plainly, as there is no front
            // yet.
            const WavePoint mirrored { WaveGuiUtil::cycle - p->x, p->y, p->factor };
            if (first)
                modifier.addPoint (mirrored, {});
            else
                modifier.insertPoint (scratch.getPoints().front().get(), mirrored, {});
            first = false;
        }
    });
}

void WaveEditUtil::flipVertical()
{
    if (auto* shown = selection.getSelection())
    {
        shown->flipVertical();
        return;
    }

    // The points are taken from scratch, not from the wave, because changePoints finds its targets
    // by address in the model it changes.
    modifyWave (wave, [] (WaveStateModel& scratch)
    {
        std::vector<const WavePoint*> targets;
        std::vector<WavePoint> values;
        for (auto& p : scratch.getPoints())
        {
            targets.push_back (p.get());
            values.push_back ({ p->x, -p->y, p->factor });
        }
        scratch.getWaveModifier().changePoints (targets, values, {});
    });
}

void WaveEditUtil::copyWave()
{
    auto* clipboard = gui.getClipboard();

    if (clipboard == nullptr)
        return;

    // The clipboard is given a separate copy, so the live wave itself is not handed to it.
    auto copy = wave.createEmpty();
    copy->getDirectModifier().assignFrom (wave, {});
    const auto stored = clipboard->store (*copy);

    if (stored.failed())
    {
        postText (userMessageEventId, stored.getErrorMessage());
        return;
    }

    postText (WaveGuiUtil::hintEventId, gui.formatText ("waveCopyConfirm"));
}

// The shared modifier state of the editor decides when it exists; the keys reported by gui are
// only the fallback.
bool WaveEditUtil::shiftHeld() const
{
    if (auto* modifiers = getServiceProvider().getService<UiModifierState> (ServiceDomain::editor))
        return modifiers->shift.getValue();
    return gui.getHeldModifiers().isShiftDown();
}

// Shift is read when the command runs, not when the menu was built, so holding it while choosing
// the entry pastes into the present range.
void WaveEditUtil::wavePaste()
{
    if (shiftHeld())
    {
        wavePasteInRange();
        return;
    }

    auto* clipboard = gui.getClipboard();

    // Refreshed again here, since another instance may have changed the shared clipboard after the
    // menu was built.
    if (clipboard == nullptr || clipboard->refresh())
        return;

    replaceWave (wave, [clipboard] (WaveStateModel& scratch) { scratch.getWaveModifier().assignFrom (clipboard->getWave(), {}); });
    postText (WaveGuiUtil::hintEventId, gui.formatText ("wavePasteConfirm"));
}

void WaveEditUtil::wavePasteInRange()
{
    auto* clipboard = gui.getClipboard();

    if (clipboard == nullptr || clipboard->refresh())
        return;

    // The range is taken before replaceWave runs, as it describes the levels that are about to be
    // replaced.
    const auto [low, high] = levelRange (wave);
    const auto stretched = mappedOnto (clipboard->getWave(), low, high);
    // source refers either into stretched or into the clipboard, so stretched has to stay alive
    // until replaceWave returns.
    const WaveStateModel& source = stretched != nullptr ? *stretched : clipboard->getWave();
    replaceWave (wave, [&source] (WaveStateModel& scratch) { scratch.getWaveModifier().assignFrom (source, {}); });
    postText (WaveGuiUtil::hintEventId, gui.formatText ("wavePasteConfirm"));
}

void WaveEditUtil::toggleTriplet()
{
    settings.showTripletGrid.getSimpleModifier().set (! settings.showTripletGrid.getValue(), {});
}

// With current true, "No" is stored and snapping is switched off in the open editor. Without
// preferences only the editor's own setting changes.
void WaveEditUtil::toggleSnapDefault (bool current)
{
    if (preferences != nullptr)
        preferences->set (PreferenceKeys::snapToGridByDefault(), current ? "No" : "Yes");
    settings.isSnapped.getSimpleModifier().set (! current, {});
}

// Without an event factory the text is dropped silently.
void WaveEditUtil::postText (int id, const juce::String& text) const
{
    if (auto* factory = gui.getEventFactory())
        factory->postStringEvent (id, text);
}
