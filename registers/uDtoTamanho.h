#pragma once
// TTamanhoDto: one size of a product; a new size has ID -1.

#include <QtCore/QString>

#include <cstdint>

class TTamanhoDto {
 public:
  std::int32_t ID = -1;
  QString Nome;
  std::int32_t QtdeFatias = 0;
  std::int32_t QtdeSabores = 0;
};
