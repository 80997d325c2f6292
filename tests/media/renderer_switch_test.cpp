// Media nodes that outlive the renderer they were made on (the engine restarted, the surface recreated)
// draw again on the new one instead of using freed textures.
#include "media_fixture.h"

#include <engine/label.h>
#include <engine/particles.h>
#include <engine/render_target.h>

// Which renderer is in use shows in its generation: the engine's private header.
#include "renderer.h"

namespace {

using namespace mediatest;
using eng::Image;
using eng::Strong;

using RendererSwitchTest = MediaTest;

TEST_F(RendererSwitchTest, LabelsAndTargetsRebuildThemselvesOnANewRenderer) {
    Strong<eng::Label> label(eng::Label::create("Party", "Any Font", 40));
    Strong<eng::RenderTarget> target(eng::RenderTarget::create(50, 50));
    Image dot;
    dot.width = dot.height = 8;
    dot.rgba.assign(8 * 8 * 4, 255);
    ASSERT_TRUE(dot.savePNG(path("dot.png")));
    eng::ParticleDescription d;
    d.texture = "dot.png";
    d.emissionRate = 600;
    d.maxParticles = 20;
    d.life = 100;
    d.speed = 0;
    d.startSize = 30;
    d.startColor = d.endColor = {255, 0, 0, 255};
    d.blend = eng::BlendFunc::normal();
    Strong<eng::ParticleSystem> sparks(eng::ParticleSystem::createWithDescription(d));
    target->clear({0, 255, 0, 255});
    unsigned renders = label->renderCount();
    unsigned before = eng::Renderer::active()->generation();

    h->reboot();
    runNewScene();
    ASSERT_NE(eng::Renderer::active()->generation(), before);

    label->setPosition(300, 384);
    target->setPosition(700, 384);
    scene->addChild(label.get());
    scene->addChild(target.get());
    sparks->setPosition(512, 600);
    scene->addChild(sparks.get());
    target->clear({0, 0, 255, 255});
    h->frames(10);
    eng::Image shot = h->screenshot();
    EXPECT_GT(label->renderCount(), renders);
    EXPECT_EQ(shot.pixel(700, 384) >> 8, 0x0000FFu);
    EXPECT_EQ(shot.pixel(512, 768 - 600) >> 8, 0xFF0000u);
    int ink = 0;
    for (int x = 250; x < 350; ++x)
        for (int y = 364; y < 404; ++y) ink += (shot.pixel(x, y) >> 8) == 0xFFFFFFu;
    EXPECT_GT(ink, 50);
}

}  // namespace
