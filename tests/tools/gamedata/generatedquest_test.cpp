#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "scene/game/items/importantitem.h"
#include "scene/game/map/direction.h"
#include "scene/game/map/mapcmd.h"
#include "scene/game/stage/areacmd.h"
#include "scene/game/stage/effectfactory.h"
#include "scene/game/stage/factoryline.h"
#include "scene/game/stage/monsfactory.h"
#include "scene/game/stage/playersection.h"
#include "system/gamedata/gamedata.h"
#include "system/goscmd.h"
#include "system/script/scriptcore/scriptcore.h"
#include "system/script/scriptcore/scrtext.h"
#include "tests/fixtures/gamedir.h"

// The quest places everything the game can make from a script line: each
// keyword of the factories, each form a word of the line names and each
// value of the words that choose a kind's variants (its types, directions,
// flag bits and none of them), each "@MAP" command, "@AREA" transition,
// "@GOS" form, "@PLAYER" form, process command and area operand, and gives
// each important item. What is counted comes from the game's own tables, so
// a keyword or variant added without a stage line fails here.
namespace {

namespace fs = std::filesystem;

// Every command line of every script of the made game, read as the game reads them.
std::vector<CmdDat> QuestCommandLines()
{
	std::vector<CmdDat> lines;
	auto pBuff = std::make_unique<ScrTextBuff>();
	for (const fs::directory_entry& file : fs::directory_iterator(InGame("data/script"))) {
		if (file.path().extension() != ".txt") continue;
		EXPECT_EQ(ScrLoadFile(pBuff.get(), file.path().string().c_str()), 1) << file.path();
		CScriptCore core;
		core.Attach(pBuff.get());
		for (CmdDat cmd = core.NextCommand(); cmd.nKind == SCR_LINE_COMMAND; cmd = core.NextCommand())
			lines.push_back(cmd);
	}
	return lines;
}

// What a table lets a script do, each with the number of lines that do it.
class QuestPlacements {
public:
	void Add(const std::string& name) { counts_.emplace(name, 0); }
	// Counts a line for a name that was added; another name is no variant.
	void Place(const std::string& name)
	{
		const auto it = counts_.find(name);
		if (it != counts_.end()) ++it->second;
	}
	size_t Size() const { return counts_.size(); }
	std::string Missing() const
	{
		std::string missing;
		for (const auto& [name, n] : counts_)
			if (n == 0) missing += "\n  " + name;
		return missing;
	}

private:
	std::map<std::string, int> counts_;
};

constexpr int QUEST_DIR_COUNT = DIRVEC_R + 1;
constexpr int QUEST_IVAL_COUNT = 8;

// The names of a choice's variants.
std::vector<std::string> QuestChoiceNames(const LineChoice& c)
{
	std::vector<std::string> names;
	switch (c.eForm) {
	case LineChoiceForm::TYPE:
		for (int32_t n = 0; n < c.nCount; ++n) names.push_back("type " + std::to_string(n));
		break;
	case LineChoiceForm::DIR:
		for (int n = 0; n < QUEST_DIR_COUNT; ++n) names.push_back("direction " + std::to_string(n));
		break;
	case LineChoiceForm::VEC:
		for (int n = 0; n < QUEST_DIR_COUNT; ++n) names.push_back(VecWord(n));
		break;
	case LineChoiceForm::IVAL:
		for (int n = 0; n < QUEST_IVAL_COUNT; ++n) names.push_back("8-way direction " + std::to_string(n));
		break;
	case LineChoiceForm::FLAGS:
		for (int nBit = 0; nBit < 31; ++nBit)
			if (c.nCount >> nBit & 1) names.push_back("BIT(" + std::to_string(nBit) + ")");
		names.push_back("no flag");
		break;
	case LineChoiceForm::WORD:
		for (size_t n = 0; c.pWordAt(n); ++n) names.push_back(c.pWordAt(n));
		break;
	case LineChoiceForm::NONE:
		break;
	}
	return names;
}

// The names of the variants the line's word chooses.
std::vector<std::string> QuestChoiceNamesOf(const LineChoice& c, CFactoryLine& line)
{
	std::vector<std::string> names;
	const int32_t n = line.Int(c.nWord);
	switch (c.eForm) {
	case LineChoiceForm::TYPE:
		if (n >= 0 && n < c.nCount) names.push_back("type " + std::to_string(n));
		break;
	case LineChoiceForm::DIR:
		if (n >= 0 && n < QUEST_DIR_COUNT) names.push_back("direction " + std::to_string(n));
		break;
	case LineChoiceForm::VEC:
		if (line.Vec(c.nWord) >= 0) names.push_back(VecWord(line.Vec(c.nWord)));
		break;
	case LineChoiceForm::IVAL:
		if (line.Ival(c.nWord) >= 0) names.push_back("8-way direction " + std::to_string(line.Ival(c.nWord)));
		break;
	case LineChoiceForm::FLAGS: {
		const int32_t nBits = line.Option(c.nWord) & c.nCount;
		for (int nBit = 0; nBit < 31; ++nBit)
			if (nBits >> nBit & 1) names.push_back("BIT(" + std::to_string(nBit) + ")");
		if (!nBits) names.push_back("no flag");
		break;
	}
	case LineChoiceForm::WORD:
		for (size_t k = 0; c.pWordAt(k); ++k)
			if (line.Is(c.nWord, c.pWordAt(k))) names.push_back(c.pWordAt(k));
		break;
	case LineChoiceForm::NONE:
		break;
	}
	return names;
}

void AddQuestForm(QuestPlacements& placed, const std::string& name, const FactoryRow& form)
{
	placed.Add(name);
	for (const LineChoice& c : form.aChoices)
		for (const std::string& value : QuestChoiceNames(c)) placed.Add(name + " " + value);
}

// A factory's keywords, each form of them and the variants of each.
struct QuestFactory {
	std::string section;
	std::span<const FactoryRow> rows;
};

std::vector<QuestFactory> QuestFactories()
{
	return {{"@MONS", MonsFactoryRows()}, {"@EFFECT", EffectFactoryRows()}};
}

void AddQuestFactoryVariants(QuestPlacements& placed)
{
	for (const QuestFactory& f : QuestFactories()) {
		for (const FactoryRow& row : f.rows) {
			const std::string name = f.section + " " + row.pWord;
			if (row.pMake) AddQuestForm(placed, name, row);
			for (size_t n = 0; n < row.cForms.nRows; ++n)
				AddQuestForm(placed, name + " " + row.cForms.pRows[n].pWord, row.cForms.pRows[n]);
		}
	}
}

void PlaceQuestFactoryLine(QuestPlacements& placed, const CmdDat& cmd)
{
	for (const QuestFactory& f : QuestFactories()) {
		if (f.section != cmd.szToken0) continue;
		CFactoryLine line(cmd);
		const FactoryRow* pRow = FindFactoryRow(f.rows.data(), f.rows.size(), line.Text(1));
		if (!pRow) continue;
		const FactoryRow& form = FactoryFormOf(*pRow, line);
		if (!form.pMake) continue;
		std::string name = f.section + " " + pRow->pWord;
		if (&form != pRow) name += std::string(" ") + form.pWord;
		placed.Place(name);
		for (const LineChoice& c : form.aChoices)
			for (const std::string& value : QuestChoiceNamesOf(c, line)) placed.Place(name + " " + value);
	}
}

// The names a table's accessor gives, n from 0 until it gives none.
template <class T>
std::vector<T> QuestTableRows(T (*pAt)(size_t n), const std::function<bool(const T&)>& isEnd)
{
	std::vector<T> rows;
	for (size_t n = 0; !isEnd(pAt(n)); ++n) rows.push_back(pAt(n));
	return rows;
}
std::vector<const char*> QuestTableWords(const char* (*pAt)(size_t n))
{
	return QuestTableRows<const char*>(pAt, [](const char* p) { return p == nullptr; });
}
std::vector<ScrFormWords> QuestTableForms(ScrFormWords (*pAt)(size_t n))
{
	return QuestTableRows<ScrFormWords>(pAt, [](const ScrFormWords& w) { return w.pWord1 == nullptr; });
}

// A command form: the words a line begins with.
using QuestCommandForm = std::vector<std::string>;

std::vector<QuestCommandForm> ScriptQuestCommandForms()
{
	std::vector<QuestCommandForm> forms;
	for (const char* pWord : QuestTableWords(&MapCommandWord)) forms.push_back({"@MAP", pWord});
	for (const ScrFormWords& w : QuestTableForms(&AreaTransitionWords)) forms.push_back({"@AREA", w.pWord1, w.pWord2});
	for (const ScrFormWords& w : QuestTableForms(&GosFormWords)) forms.push_back({"@GOS", w.pWord1, w.pWord2});
	for (const char* pWord : QuestTableWords(&PlayerCommandWord)) forms.push_back({"@PLAYER", pWord});
	for (const char* pWord : QuestTableWords(&ProcessCommandWord)) forms.push_back({pWord});
	return forms;
}

std::string QuestFormName(const QuestCommandForm& form)
{
	std::string name;
	for (const std::string& word : form) name += (name.empty() ? "" : " ") + word;
	return name;
}

bool IsOfQuestForm(const CmdDat& cmd, const QuestCommandForm& form)
{
	for (size_t n = 0; n < form.size(); ++n)
		if (form[n] != cmd.Token((int)n)) return false;
	return true;
}

// The owned items that the game shows: each item with a picture, and the second boomerang's mark.
std::vector<int32_t> QuestImportantItems()
{
	std::vector<int32_t> items;
	for (int32_t n = 0; n < 32; ++n)
		if (CImportantItem::GetSprite(n).w != 0 || n == ITEMBIT_BOOMERANG2) items.push_back(n);
	return items;
}

std::string QuestItemName(int32_t n)
{
	char name[8];
	std::snprintf(name, sizeof(name), "ITEM%02d", n);
	return name;
}

// The item a line gives: the item put down by "@MONS IMPORTANTITEM n", or "@ITEMnn ON".
std::string QuestItemGivenBy(const CmdDat& cmd)
{
	const std::string w0 = cmd.szToken0;
	if (w0 == "@MONS" && std::string(cmd.szToken1) == "IMPORTANTITEM") return QuestItemName(ScrReadInt(cmd.szToken2));
	if (w0.rfind("@ITEM", 0) == 0 && std::string(cmd.szToken1) == "ON") return w0.substr(1);
	return "";
}

// Below the game's tables as they stand, so a table that reads as empty fails.
constexpr size_t QUEST_MIN_VARIANTS = 190;
constexpr size_t QUEST_MIN_COMMAND_FORMS = 30;

TEST(GeneratedQuest, EveryKeywordFormAndVariantOfTheFactoriesIsPlaced)
{
	QuestPlacements placed;
	AddQuestFactoryVariants(placed);
	EXPECT_GE(placed.Size(), QUEST_MIN_VARIANTS);
	for (const CmdDat& cmd : QuestCommandLines()) PlaceQuestFactoryLine(placed, cmd);
	EXPECT_TRUE(placed.Missing().empty()) << "no script line places these:" << placed.Missing();
}

TEST(GeneratedQuest, EveryCommandFormAndOperandIsUsed)
{
	QuestPlacements placed;
	const std::vector<QuestCommandForm> forms = ScriptQuestCommandForms();
	EXPECT_GE(forms.size(), QUEST_MIN_COMMAND_FORMS);
	for (const QuestCommandForm& form : forms) placed.Add(QuestFormName(form));
	const std::vector<const char*> operands = QuestTableWords(&AreaOperandPrefix);
	EXPECT_GE(operands.size(), 6u);
	for (const char* pPrefix : operands) placed.Add(std::string("operand ") + pPrefix);
	for (const CmdDat& cmd : QuestCommandLines()) {
		for (const QuestCommandForm& form : forms)
			if (IsOfQuestForm(cmd, form)) placed.Place(QuestFormName(form));
		// An operand anywhere on the line, or a section word of its kind ("@SFLG00 ON").
		for (int n = 0; n < CMDDAT_TOKEN_NUM; ++n) {
			const std::string word = cmd.Token(n);
			for (const char* pPrefix : operands)
				if (word.rfind(pPrefix, 0) == 0 || word.rfind(std::string("@") + pPrefix, 0) == 0)
					placed.Place(std::string("operand ") + pPrefix);
		}
	}
	EXPECT_TRUE(placed.Missing().empty()) << "no script line uses these:" << placed.Missing();
}

TEST(GeneratedQuest, EveryImportantItemIsGiven)
{
	QuestPlacements placed;
	const std::vector<int32_t> items = QuestImportantItems();
	EXPECT_GE(items.size(), 26u);  // the sub-items, treasures, hearts, swords, crystals and the boomerang's mark
	for (int32_t n : items) placed.Add(QuestItemName(n));
	for (const CmdDat& cmd : QuestCommandLines()) placed.Place(QuestItemGivenBy(cmd));
	EXPECT_TRUE(placed.Missing().empty()) << "no script line gives these:" << placed.Missing();
}

}  // namespace
