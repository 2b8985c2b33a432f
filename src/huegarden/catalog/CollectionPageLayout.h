#pragma once
// Where the cells of a single-collection page stand: the anchored position
// of cell a (its place in the collection's ordered list) and the height of
// the page's content for n cells, in canvas units with y growing upwards.
// A theme's or a featured album's pictures stand in two columns on a pitch
// of 520; the puzzles in one column on a pitch of 945; the activity
// calendar has its large first day on top, then rows of two on a pitch of
// 480, the odd days on the right.

#include <cstddef>

#include <glm/glm.hpp>

namespace huegarden::collection_page {

glm::vec2 PicturePosition(std::size_t a);
float PictureContentHeight(std::size_t n);
glm::vec2 PuzzlePosition(std::size_t a);
float PuzzleContentHeight(std::size_t n);
glm::vec2 CalendarPosition(std::size_t a);
// An empty calendar keeps the height its formula gives for n - 1 = -1.
float CalendarContentHeight(std::size_t n);

}  // namespace huegarden::collection_page
