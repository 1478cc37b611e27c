#pragma once

class Console;
class Volume;

// The catalog screen (see catalogRows) written to the console: the screen cleared, each
// row in the attributes it carries, a pause for a key before every 20th file. It returns
// with the console attribute it found.
void listCatalog(Console& console, Volume& volume);
