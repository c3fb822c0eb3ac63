#pragma once
// A small material panel: the three controls in one frame, and the panel listening to
// what each of them reports. The panel is a command and the father of its frame, so the
// controls' notifications climb to it; each one is taken by the callback registered for
// it with AddAnalyseNotificationCB.
#include "ZELCommand.h"

#include <string>
#include <vector>

class ZELDlgFrame;
class ZELRbaCheckButton;
class ZELRbaScalarWheel;
class ZELRbaSlider;

class MaterialPanel : public ZELCommand
{
public:
    MaterialPanel();
    ~MaterialPanel() override;

    // The panel's frame; its Qt widget (GetView()) goes into any Qt layout.
    ZELDlgFrame* GetFrame() const { return _frame; }
    ZELRbaScalarWheel* GetThickness() const { return _thickness; }
    ZELRbaSlider* GetRoughness() const { return _roughness; }
    ZELRbaCheckButton* GetTwoSided() const { return _twoSided; }

    // What the panel heard, one line per notification ("thickness modify 12.5 mm").
    const std::vector<std::string>& GetHeard() const { return _heard; }

private:
    void OnThicknessDrag(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnThicknessModify(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnRoughness(ZELCommand* sender, ZELNotification* notification, void* data);
    void OnTwoSided(ZELCommand* sender, ZELNotification* notification, void* data);
    void Hear(const std::string& line);

    ZELDlgFrame* _frame = nullptr;
    ZELRbaScalarWheel* _thickness = nullptr;
    ZELRbaSlider* _roughness = nullptr;
    ZELRbaCheckButton* _twoSided = nullptr;
    std::vector<std::string> _heard;
};
