/*
 * Makes one chooser per call, hands it out by reference and counts it.
 */
#include "ZELPLMChooserFactory.h"

#include "ZELPLMChooser.h"

HRESULT ZELPLMChooserFactory::CreateChooser(ZELDialog* parent, const ZELString& name, ZELIPLMChooser*& chooser)
{
    chooser = new ZELPLMChooser(parent, name);
    ++_created;
    return S_OK;
}
