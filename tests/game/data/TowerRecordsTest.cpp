/*
 * Compares the tower records with the tower list the art is made from, and checks id lookup inside
 * and outside the table. artRows reads the list into a map keyed by tower id, keeping the prefix
 * and the price. The first test then walks the records and looks up the matching row, so a price
 * changed on one side alone fails here. The second needs no file and works on ids only.
 */
#include "game/data/TowerRecords.h"
#include "game/data/TowerCatalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ArtRow
{
    std::string prefix;
    int price = 0;
};

// The '\r' is cut only at the end, for lines with Windows endings. Blank text returns empty
// through the npos check. A lone "\r" gives start 0 and end npos, so the length wraps to 0 and the
// result is empty too.
std::string trimmed(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    const std::size_t end = text.find_last_not_of(" \t\r");
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// The asset generator's tower list: "id | prefix | ... | price" per type.
std::map<int, ArtRow> artRows()
{
    std::map<int, ArtRow> rows;
    std::ifstream in(std::string(QUILLMERE_TEST_SOURCE_DIR) + "/assets-src/towers.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (trimmed(line).empty() || trimmed(line)[0] == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '|')) {
            fields.push_back(trimmed(field));
        }
        // The price is taken from the last field, so columns may be added between prefix and
        // price. Shorter lines are skipped, but a non-numeric id or price makes std::stoi throw.
        if (fields.size() >= 3) {
            rows[std::stoi(fields.front())] = ArtRow{fields[1], std::stoi(fields.back())};
        }
    }
    return rows;
}

} // namespace

TEST(TowerRecords, TheArtListAndTheRecordsAgreeOnEveryPrefixAndBuildPrice)
{
    // The build icons print the price the art list holds; the game charges the record's.
    const std::map<int, ArtRow> rows = artRows();
    // A list that fails to open gives no rows, and a repeated id overwrites its earlier row; the
    // count shows both.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(TowerRecords::kCount));
    for (const TowerRecord& record : TowerRecords::all()) {
        const auto row = rows.find(record.id);
        ASSERT_NE(row, rows.end()) << record.id;
        EXPECT_EQ(row->second.prefix, record.prefix) << record.id;
        EXPECT_EQ(row->second.price, record.prices[0].price) << record.id;
        EXPECT_EQ(TowerCatalogue::buildPrice(record.id), row->second.price) << record.id;
    }
}

TEST(TowerRecords, EveryIdFindsItsOwnRecordAndIdsOutsideTheTableFindNone)
{
    for (int id = 1; id <= TowerRecords::kCount; ++id) {
        ASSERT_NE(TowerRecords::find(id), nullptr) << id;
        EXPECT_EQ(TowerRecords::find(id)->id, id);
    }
    for (int id : {-1, 0, 20}) {
        EXPECT_EQ(TowerRecords::find(id), nullptr) << id;
        EXPECT_EQ(TowerCatalogue::buildPrice(id), 0) << id;
        EXPECT_EQ(TowerCatalogue::hitDebuff(id), HitDebuff::none) << id;
        EXPECT_FALSE(TowerCatalogue::isSpecialTowerId(id)) << id;
    }
}
