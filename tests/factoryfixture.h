#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "scene/game/stage/creatorcall.h"
#include "scene/game/stage/effectfactory.h"
#include "scene/game/stage/monsfactory.h"
#include "system/gos.h"
#include "system/process.h"
#include "tests/assertcapture.h"
#include "tests/kerneltest.h"
#include "tests/scriptfixture.h"

// One line and the one call it must make.
struct FactoryCase {
	const char* pLine;
	CreatorId pCreator;
	const char* pArgs;
};

// P_MONS and P_EFFECT under GLOBAL; script lines run through the bridge as a
// stage's do, and every creator call is taken by a hook that writes down the
// creator, its arguments and the process current for it. A call that returns
// a part returns "part<n>", n counting the calls from 1.
class FactoryTest : public KernelTest {
public:
	struct Call {
		CreatorId pCreator;
		std::string args;     // e.g. 16f 32.5f 'LABEL' null 7 part2
		std::string process;  // current during the call
	};

protected:
	void SetUp() override
	{
		KernelTest::SetUp();
		Calls().clear();
		SetCreatorCallHook(&Record);
		StartMonsProcess();
		StartEffectProcess();
		GosUpdate();
	}
	void TearDown() override
	{
		SetCreatorCallHook(nullptr);
		KernelTest::TearDown();
	}

	int Run(const std::string& line) { return RunScriptLine(pBuff_, line); }

	// Each line makes exactly its call, in the process that answers its section word.
	void ExpectCalls(const std::vector<FactoryCase>& cases, const char* pProcess)
	{
		for (const FactoryCase& c : cases) {
			Calls().clear();
			EXPECT_EQ(Run(c.pLine), 1) << c.pLine;
			ASSERT_EQ(Calls().size(), 1u) << c.pLine;
			EXPECT_TRUE(Calls()[0].pCreator == c.pCreator) << c.pLine;
			EXPECT_EQ(Calls()[0].args, c.pArgs) << c.pLine;
			EXPECT_EQ(Calls()[0].process, pProcess) << c.pLine;
		}
		EXPECT_EQ(debug_.Text(), "");
		EXPECT_EQ(asserts_.Count(), 0u);
	}
	// Each line is a syntax error reported at its line and makes nothing.
	void ExpectSyntaxErrors(const std::vector<const char*>& lines)
	{
		for (const char* pLine : lines) {
			Calls().clear();
			debug_.Clear();
			EXPECT_EQ(Run(pLine), 0) << pLine;
			EXPECT_TRUE(Calls().empty()) << pLine;
			EXPECT_NE(debug_.Text().find("/test.txt(2) : "), std::string::npos) << pLine;
		}
	}

	static std::vector<Call>& Calls()
	{
		static std::vector<Call> calls;
		return calls;
	}
	static void* Part(size_t n) { return PartBytes() + n; }

	CDebugCapture debug_;
	CAssertCapture asserts_;

private:
	static char* PartBytes()
	{
		static char parts[64];
		return parts;
	}
	static std::string ArgText(const CreatorArg& a)
	{
		char text[64];
		switch (a.cKind) {
		case 'i':
			return std::to_string(a.n);
		case 'f':
			std::snprintf(text, sizeof(text), "%.9gf", a.f);
			return text;
		case 's':
			return a.pText ? "'" + std::string(a.pText) + "'" : "null";
		default:
			return a.pPart ? "part" + std::to_string(static_cast<char*>(a.pPart) - PartBytes()) : "null";
		}
	}
	static void* Record(const CreatorCall& call)
	{
		std::string args;
		for (int i = 0; i < call.nArgs; ++i) args += (i ? " " : "") + ArgText(call.args[i]);
		Calls().push_back({call.pCreator, args, GOS.GetContext()->GetName()});
		return Part(Calls().size());
	}

	std::unique_ptr<ScrTextBuff> pBuff_;
};
