// The title scene: the café front with its little life (steam, the swinging sign, the cat), the
// logo, the start and language buttons that appear once the catalog is ready, the language
// panel, and the error box with its retry control.
#pragma once

class World;

void BuildTitleScene(World& world);
