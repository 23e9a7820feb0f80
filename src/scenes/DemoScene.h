// A small scene that shows the engine at work until the title scene exists: a cup to drag onto a
// tray, ice cubes that fall into a bowl, and a greeting typed in three languages.
#pragma once

class World;

void BuildDemoScene(World& world);
