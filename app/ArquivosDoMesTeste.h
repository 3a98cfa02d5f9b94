#pragma once
// A month's files as the program writes them: the EFD, SINTEGRA and the
// accounting export's notes (NFM), consumer notes (NVC), CF-e (CPE) and
// coupons (CCF), written into a folder of their own and read back line by
// line, with whatever kept a file from being made.

#include "export/URegCFC.h"
#include "export/URegNFM.h"
#include "export/URegNVC.h"
#include "export/uRegCPE.h"
#include "fiscalfiles/UEFD.h"
#include "fiscalfiles/USINTEGRA.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>

namespace arquivosdomesteste {

struct TArquivosDoMes {
  QStringList efd, sintegra, contabil;
  QString erros;  // what kept a file from being made
};

inline QStringList Ler(const QString& arquivo) {
  QFile f(arquivo);
  if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly)) return {};
  return AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The lines that match the pattern (an empty pattern: none).
inline int Conta(const QStringList& linhas, const QString& padrao) {
  return padrao.isEmpty() ? 0 : int(linhas.filter(QRegularExpression(padrao)).size());
}

// The month beginning at inicio, its files in pasta/yyyyMM.
inline TArquivosDoMes Arquivos(QSqlDatabase conexao, const QDate& inicio, const QString& pasta) {
  TArquivosDoMes a;
  const QDate fim = inicio.addMonths(1).addDays(-1);
  const QString dir = QDir(pasta).filePath(inicio.toString(QStringLiteral("yyyyMM")));
  QDir().mkpath(dir);
  TEFD efd(conexao);
  efd.DataInicio = inicio;
  efd.DataFim = fim;
  try {
    if (efd.Salvar(dir + QStringLiteral("/efd.txt")).isEmpty()) a.erros += Ler(efd.ArquivoErros()).join('\n');
  } catch (const std::exception& e) {
    a.erros += MensagemDe(e);
  }
  a.efd = Ler(dir + QStringLiteral("/efd.txt"));
  TSINTEGRA s(conexao);
  s.DataInicio = inicio;
  s.DataFim = fim;
  try {
    s.Salvar(dir + QStringLiteral("/sintegra.txt"));
  } catch (const std::exception& e) {
    a.erros += MensagemDe(e);
  }
  a.sintegra = Ler(dir + QStringLiteral("/sintegra.txt"));
  const auto contabil = [&](UBaseFortes::TRegistroFortes& r) {
    r.Gerar();
    a.contabil << r.Linhas();
    if (!r.GetStrErros().isEmpty()) a.erros += r.GetStrErros().join('\n');
  };
  const auto doPeriodo = [&](auto& r) {
    r.DtInicio = inicio;
    r.DtFim = fim;
    r.Estabelecimento = QStringLiteral("1");
    contabil(r);
  };
  TNFM nfm(conexao);
  nfm.ModoMovimentacao = QStringLiteral("S");
  doPeriodo(nfm);
  TNVC nvc(conexao);
  nvc.ModoMovimentacao = QStringLiteral("S");
  doPeriodo(nvc);
  TCPE cpe(conexao);
  doPeriodo(cpe);
  TCFC cfc(conexao);
  doPeriodo(cfc);
  return a;
}

}  // namespace arquivosdomesteste
