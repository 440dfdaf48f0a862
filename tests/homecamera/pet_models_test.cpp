// The eleven shipped pets: each loads clean, carries what the home screen and the sound loop
// need, stands on the floor facing the camera at a sensible size, and its clips keep the sad
// droop while sad and wag while happy.
#include "CameraFixture.h"
#include "PetFixture.h"

#include "engine/anim/StateMachine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/app/Static.h"
#include "game/home/camera/BasePet.h"

#include <algorithm>
#include <set>

using namespace homecam;

namespace {

// Checks shipped content against what the code expects of it. Each pet is made from its prefab,
// inspected or posed for a while and destroyed before the next, so a failure belongs to the id
// named in the trace. The first test measures the resting model and compares the pets' materials;
// the second lets the clips play over the body that BasePet has moved, because a clip that keys
// the body could overwrite the droop.
class PetModels : public PetFixture {};

// Starts inside out, so the first point sets both corners: after (1, 2, 3) alone, lo and hi are
// both (1, 2, 3). With no mesh at all lo stays at 1e9 and the floor check fails.
struct Box {
    glm::vec3 lo{1e9f}, hi{-1e9f};
};

// The world box of every drawn part but the blob shadow.
Box Bounds(wag::SceneObject& root) {
    Box b;
    for (wag::MeshRenderer* r : root.GetComponentsInChildren<wag::MeshRenderer>()) {
        if (r->Name() == "Shadow") continue;
        const wag::MeshData* mesh = r->Mesh();
        if (!mesh) continue;
        // Each vertex is taken to world space by itself; turning a part's local box instead could
        // give a box larger than the part.
        for (const glm::vec3& p : mesh->positions) {
            const glm::vec3 w = r->GetTransform().TransformPoint(p);
            b.lo = glm::min(b.lo, w);
            b.hi = glm::max(b.hi, w);
        }
    }
    return b;
}

// Being a set of paths, the result ignores order and repeats: two pets that differ in shape but
// share their materials count as painted alike.
std::set<std::string> MaterialsOf(wag::SceneObject& root) {
    std::set<std::string> names;
    for (wag::MeshRenderer* r : root.GetComponentsInChildren<wag::MeshRenderer>())
        for (const auto& m : r->m_Materials)
            names.insert(m.Path());
    return names;
}

TEST_F(PetModels, EveryPetIsCompleteAndStandsInTheRoom) {
    std::vector<std::set<std::string>> looks;
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE("Pet " + std::to_string(id));
        // Opened before the prefab is fetched and read after the pet is destroyed, so errors from
        // loading, running and removal are caught alike.
        wag::LogCapture log;
        const bool dog = id <= 6;
        auto prefab = Static::GetPetPrefab(id);
        ASSERT_TRUE(prefab);
        wag::SceneObject* root = wag::Templates::Instantiate(*prefab);
        ASSERT_TRUE(root);
        EXPECT_TRUE(root->CompareTag("Pet"));
        auto* pet = root->GetComponent<BasePet>();
        ASSERT_TRUE(pet);
        // Two nulls would compare equal here, which is why the next check also asks that the
        // source is set.
        EXPECT_EQ(pet->m_AudioSource.Get(), root->GetComponent<wag::AudioSource>());
        EXPECT_TRUE(pet->m_AudioSource);
        for (const std::string& clip : {pet->m_SfxHappyName, pet->m_SfxSadName})
            EXPECT_TRUE(Static::GetAudioClip(clip)) << clip;
        if (dog) {
            EXPECT_TRUE(pet->m_SfxHappyName == "dog_happy" || pet->m_SfxHappyName == "puppy_happy");
        }
        EXPECT_GE(pet->fieldOfView, 45);
        EXPECT_LE(pet->fieldOfView, 70);
        EXPECT_LT(pet->m_SadOffset.y, 0) << "a droop goes down";

        wag::StateMachine* animator = pet->Animator();
        ASSERT_TRUE(animator);
        ASSERT_TRUE(animator->Controller());
        for (const char* state : {BasePet::HAPPY_ANIM_NAME, BasePet::SAD_ANIM_NAME})
            EXPECT_GE(animator->Controller()->FindState(state), 0) << state;

        const Box b = Bounds(*root);
        EXPECT_NEAR(b.lo.y, 0, 0.03f) << "feet on the floor";
        const float height = b.hi.y;
        EXPECT_GE(height, dog ? 0.9f : 0.65f);
        EXPECT_LE(height, dog ? 1.25f : 1.2f);
        wag::SceneObject* head = root->FindChild("Model/Body/Head");
        ASSERT_TRUE(head);
        EXPECT_LT(head->GetTransform().Position().z, -0.1f) << "the face is towards -z";

        looks.push_back(MaterialsOf(*root));
        engine->Destroy(root);
        Frames(1);
        EXPECT_FALSE(log.HasError()) << (log.Entries().empty() ? "" : log.Entries().front().text);
    }
    // Each pair is compared once: 11 pets give 55 comparisons.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_NE(looks[a], looks[b]) << "pets " << a + 1 << " and " << b + 1 << " are painted alike";
}

// The clips must not undo the droop BasePet puts on the body, and the happy one must move.
TEST_F(PetModels, SadHoldsTheDroopAndHappyWagsAndStandsUp) {
    for (int id = 1; id <= 11; ++id) {
        SCOPED_TRACE("Pet " + std::to_string(id));
        wag::SceneObject* root = wag::Templates::Instantiate(*Static::GetPetPrefab(id));
        auto* pet = root->GetComponent<BasePet>();
        Frames(2);
        wag::Transform& body = pet->Animator()->GetTransform();
        wag::Transform& head = *body.Find("Head/Muzzle");
        wag::Transform& tail = *body.Find("Tail");
        const float idleHeadY = head.Position().y;

        pet->Sad();
        Seconds(1);
        EXPECT_NEAR(glm::distance(body.LocalPosition(), pet->m_SadOffset), 0, 1e-5f);
        // Compares where the two rotations send the forward axis; a twist about that axis itself
        // would not show.
        EXPECT_LT(glm::length(glm::quat(glm::radians(pet->m_SadOffsetRotation)) * glm::vec3(0, 0, 1) -
                              body.LocalRotation() * glm::vec3(0, 0, 1)),
                  1e-4f);
        EXPECT_LT(head.Position().y, idleHeadY - 0.02f) << "the head hangs low";

        pet->Happy();
        Frames(3);
        // q and -q are the same rotation, hence the abs. The dot with the identity is the cosine
        // of half the turn, so 1 - 1e-5 allows about half a degree.
        EXPECT_GT(std::abs(glm::dot(body.LocalRotation(), glm::quat(1, 0, 0, 0))), 1 - 1e-5f)
            << "standing straight again";
        const glm::quat wagFrom = tail.LocalRotation();
        float lowest = 1, highest = -1, swing = 0;
        for (int i = 0; i < 24; ++i) {
            engine->RunFrame();
            lowest = std::min(lowest, body.LocalPosition().y);
            highest = std::max(highest, body.LocalPosition().y);
            // The swing is the largest gap from the tail's pose three frames in, over 24 frames or
            // 0.4 s, not the distance between its two extremes.
            swing = std::max(swing, RotationGap(wagFrom, tail.LocalRotation()));
        }
        EXPECT_GT(swing, 20) << "the tail wags";
        EXPECT_GT(highest - lowest, 0.02f) << "a little hop";
        EXPECT_GT(head.Position().y, idleHeadY - 0.02f) << "head up";
        engine->Destroy(root);
        Frames(1);
    }
}

} // namespace
