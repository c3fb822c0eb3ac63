#pragma once
// What the dialog toolkit's tests share: a listener that records every notification that
// reaches it, and a parentless root frame whose father is that listener, so that a
// control's notifications climb to the listener unless someone takes them on the way.
#include "ZELCommand.h"
#include "ZELDlgFrame.h"
#include "ZELNotification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class Recorder : public ZELCommand
{
public:
    Recorder() : ZELCommand("recorder")
    {
        AddAnalyseNotificationCB(nullptr, static_cast<ZELNotification*>(nullptr),
                                 [this](ZELCommand* sender, ZELNotification* n, void*) {
                                     names.push_back(n->GetNotificationClassName());
                                     senders.push_back(sender);
                                     notifications.push_back(n);
                                 });
    }

    void Clear()
    {
        names.clear();
        senders.clear();
        notifications.clear();
    }
    int Count(const std::string& className) const
    {
        int n = 0;
        for (const std::string& s : names)
            n += s == className;
        return n;
    }

    std::vector<std::string> names;
    std::vector<ZELCommand*> senders;
    std::vector<ZELNotification*> notifications;
};

using Names = std::vector<std::string>;

class DialogTest : public ::testing::Test
{
protected:
    DialogTest() : root(std::make_unique<ZELDlgFrame>(nullptr, "root", 0)) { root->SetFather(&recorder); }
    ~DialogTest() override
    {
        root.reset();
        ZELDialog::FlushDelayedDestructions();
    }

    Recorder recorder;
    std::unique_ptr<ZELDlgFrame> root;
};
