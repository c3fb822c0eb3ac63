/*
 * Checks the life cycle of the literals environment, the string parameters made by its factory,
 * and the retrieval of knowledge types by name. The order matters: the reset comes first so that
 * the factory is absent, and the factory is used only after the environment is initialized.
 * Parameters and types arrive with a reference that the test releases by hand.
 */
#include "ZELCkeGlobalFunctions.h"
#include "ZELCkePLMNavPublicServices.h"
#include "ZELICkeParm.h"
#include "ZELICkeType.h"
#include "ZELICkeVolatileFactory.h"

#include <gtest/gtest.h>

TEST(ZELCkeKnowledgeServices, TypesParametersAndTheFactory)
{
    ZELCkeGlobalFunctions::ResetLiteralsEnvironment();
    EXPECT_EQ(ZELCkeGlobalFunctions::GetVolatileFactory(), nullptr) << "no factory before the literals";
    EXPECT_EQ(ZELCkeGlobalFunctions::InitializeLiteralsEnvironment(), S_OK);
    EXPECT_EQ(ZELCkeGlobalFunctions::InitializeLiteralsEnvironment(), S_FALSE);
    ZELICkeVolatileFactory* factory = ZELCkeGlobalFunctions::GetVolatileFactory();
    ASSERT_NE(factory, nullptr);

    ZELICkeParm* parm = factory->CreateString("V_PrimaryMimetype", "png");
    ASSERT_NE(parm, nullptr);
    EXPECT_EQ(parm->GetName(), "V_PrimaryMimetype");
    EXPECT_EQ(parm->GetValue(), "png");
    parm->SetSetting(ZELCkeParmFilterValue);
    EXPECT_EQ(parm->GetSetting(), 1);
    ZELICkeParm* queried = ZELICkeParm::QueryFrom(parm);
    EXPECT_EQ(queried, parm);
    // QueryFrom returned the same object with one more reference, so the creation and the query
    // each need their own Release.
    EXPECT_EQ(parm->GetRefCount(), 2u);
    queried->Release();
    parm->Release();
    EXPECT_EQ(factory->CreateString("", "png"), nullptr);

    struct Row
    {
        const char* name;
        bool found;
        const char* kindOf;
    } rows[] = {
        {"PLMDmtDocument", true, "Document"},
        {"Document", true, "Document"},
        {"Generic Document", true, "Document"},
        {"Picture", false, ""},
        {"", false, ""},
    };
    for (const Row& row : rows) {
        // A non-null marker, so that a failed lookup must be seen to write null; the rows that are
        // not found leave the loop before the pointer is used.
        ZELICkeType* type = reinterpret_cast<ZELICkeType*>(1);
        EXPECT_EQ(SUCCEEDED(ZELCkePLMNavPublicServices::RetrieveKnowledgeType(row.name, type)), row.found) << row.name;
        if (!row.found) {
            EXPECT_EQ(type, nullptr);
            continue;
        }
        EXPECT_TRUE(type->IsAKindOf(row.kindOf));
        EXPECT_EQ(type->IsAKindOf("PLMDmtDocument"), std::string(row.name) == "PLMDmtDocument");
        ZELICkeType* again = nullptr;
        ZELCkePLMNavPublicServices::RetrieveKnowledgeType(row.name, again);
        EXPECT_EQ(again, type) << "shared";
        again->Release();
        type->Release();
    }
}
