#pragma once
// Sent or published when the user chooses a new colour in a colour editor: by the colour
// manager with its event NEW_COLOR_CHANGED, by the colour editor panel with its event
// COLOR_CHANGED, and by the pick-colour dialog to its father. It carries no data: the
// listener reads the colour from the sender.
#include "ZELNotification.h"

ZEL_DECLARE_NOTIFICATION(ZELColorEditorNotification, ZELNotification);
