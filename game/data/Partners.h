#pragma once
// The advertising partners named on the privacy screen, "Data/Partner.json", in file order.
#include <string>
#include <vector>

class RecordReader;

struct PartnerData {
    int id = 0;
    std::string name;
    std::string privacy_url;

    void Read(RecordReader& reader);
};

class Partners {
public:
    static const std::vector<PartnerData>& data();

    static void LoadData();
    static void ResetForTests();
};
