#pragma once
// Decorations and picture frames: things the player buys for the room, in table order.
class RecordReader;

struct UpgradeData {
    int id = 0;
    int slotId = 0; // 1-based place in the room
    int price = 0;  // coins

    void Read(RecordReader& reader);
};

struct DecorData : UpgradeData {};
struct FrameData : UpgradeData {};
