#pragma once
// The blocks of the EFD file that this system fills with no data (B, D, G)
// and block 9, which closes the file with the count of
// every record type.

#include "fiscalfiles/UBaseEFD.h"

#include <utility>
#include <vector>

// A block with only its opening and closing records ("|D001|1|", "|D990|2|").
class TBlocoSemDados : public TBaseEFD {
 public:
  TBlocoSemDados(QSqlDatabase conector, QChar bloco);
  TBaseEFD& GetStrings();

 private:
  QChar fBloco;
};

class TBlocoB : public TBlocoSemDados {
 public:
  explicit TBlocoB(QSqlDatabase conector) : TBlocoSemDados(conector, QLatin1Char('B')) {}
};
class TBlocoD : public TBlocoSemDados {
 public:
  explicit TBlocoD(QSqlDatabase conector) : TBlocoSemDados(conector, QLatin1Char('D')) {}
};
class TBlocoG : public TBlocoSemDados {
 public:
  explicit TBlocoG(QSqlDatabase conector) : TBlocoSemDados(conector, QLatin1Char('G')) {}
};

// One counter of block 9: a record type and its number of lines.
struct TReg9900 {
  QString Registro;
  qint32 Quantidade = 0;
};

class TBloco9 : public TBaseEFD {
 public:
  explicit TBloco9(QSqlDatabase conector);
  // Counts the lines of blocks 0 to 1, by record type in order of first appearance.
  void SetBlocos(const QStringList& linhas);
  TBaseEFD& GetStrings();
  const std::vector<TReg9900>& Contadores() const { return fLstReg9900; }

 private:
  std::vector<TReg9900> fLstReg9900;
  qint64 fTotalLinhasArquivo = 0;
};
