/*
 * Writes the blocks that hold only an opening and a closing record, and block 9, which counts the
 * lines of the file, its own included. SetBlocos must receive the finished lines of the other
 * blocks before TBloco9::GetStrings runs.
 */
#include "fiscalfiles/UBlocosSimples.h"

#include <QtCore/QHash>

TBlocoSemDados::TBlocoSemDados(QSqlDatabase conector, QChar bloco) : fBloco(bloco) {
  fConector = ConectorValido(conector);
}

TBaseEFD& TBlocoSemDados::GetStrings() {
  Limpar();
  Abrir(fBloco + QStringLiteral("001"));
  Fechar(fBloco + QStringLiteral("990"));
  return *this;
}

TBloco9::TBloco9(QSqlDatabase conector) { fConector = ConectorValido(conector); }

void TBloco9::SetBlocos(const QStringList& linhas) {
  fLstReg9900.clear();
  QHash<QString, size_t> posicao;
  for (const QString& linha : linhas) {
    const QString registro = linha.mid(1, 4);
    const auto it = posicao.constFind(registro);
    if (it != posicao.constEnd()) {
      ++fLstReg9900[*it].Quantidade;
    } else {
      // Keeps an index because push_back may move the vector's elements.
      posicao.insert(registro, fLstReg9900.size());
      fLstReg9900.push_back({registro, 1});
    }
  }
  const auto tipos = qint32(fLstReg9900.size());
  fLstReg9900.push_back({QStringLiteral("9001"), 1});
  // One 9900 line per type found plus the four added here: 3 types give 7.
  fLstReg9900.push_back({QStringLiteral("9900"), tipos + 4});
  fLstReg9900.push_back({QStringLiteral("9990"), 1});
  fLstReg9900.push_back({QStringLiteral("9999"), 1});
  fTotalLinhasArquivo = linhas.size();
}

TBaseEFD& TBloco9::GetStrings() {
  Limpar();
  Abrir(QStringLiteral("9001"));
  for (const TReg9900& r : fLstReg9900)
    Add(QStringLiteral("|9900|") + GetStrEFD(r.Registro) + GetStrEFD(qint64(r.Quantidade)));
  // Adds 9990 itself and 9999: 9001 and seven 9900 lines make 8, so 10.
  Add(QStringLiteral("|9990|") + GetStrEFD(qint64(Linhas().size() + 2)));
  // Continuing, 9 lines here, 10 from other blocks and this one make 20.
  Add(QStringLiteral("|9999|") + GetStrEFD(qint64(Linhas().size()) + fTotalLinhasArquivo + 1));
  if (Linhas().size() > 3) IndicarDados(0);
  return *this;
}
