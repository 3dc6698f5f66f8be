#pragma once
// Registers the front end's types (start-up, main menu, shop, offers, level selection and
// settings) with the world, so scenes, buttons, delayed calls and scenarios reach them by their
// design names.
namespace engine {
class World;
}

void registerFrontendTypes(engine::World& world);
