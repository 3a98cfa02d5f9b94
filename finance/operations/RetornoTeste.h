#pragma once
// What the bank-return tests share: a hand-made CNAB 400 return file of bank
// 237 written field by field at the layout's positions (and the same titles
// in a CNAB 240 return), and a stand-in of
// the bank-slip component's reader that turns such a file into titles
// (detail records "1": nosso número 71-81, occurrence 109-110 - "06"
// liquidation, "02" entry confirmed, "28" fee debit, "14" due-date change -,
// collection fee 176-188, discount 241-253, amount credited 254-266 (net of
// the fee, as the layouts that carry the credit there have it), interest
// 267-279, other credits 280-292, credit date 296-301 as ddMMyy).  It records
// what it was told.  Used by the *_test.cpp files only.

#include "finance/operations/URetornoBancario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace retornoteste {

struct TDetalhe {
  QString NossoNumero;  // 11 digits
  const char* Ocorrencia = "06";
  const char* Pago = "0";
  const char* Tarifa = "0";
  const char* Desconto = "0";
  const char* Juros = "0";
  QDate Credito = QDate(2027, 5, 3);
};

inline void Por(QString& linha, int de, const QString& valor) { linha.replace(de - 1, valor.size(), valor); }
// 13 digits of cents.
inline QString Valor13(const char* v) {
  return QString::number(qlonglong(QString::fromLatin1(v).toDouble() * 100 + 0.5)).rightJustified(13, QLatin1Char('0'));
}

// The header and one detail per title, 400 characters each, CR LF.
inline QByteArray Cnab400Bradesco(const std::vector<TDetalhe>& titulos) {
  QStringList linhas;
  QString h(400, QLatin1Char(' '));
  Por(h, 1, QStringLiteral("02RETORNO01COBRANCA"));
  Por(h, 27, QStringLiteral("00000000000004567890"));  // issuer code, 27-46
  Por(h, 47, QStringLiteral("LOJA TESTE"));
  Por(h, 77, QStringLiteral("237BRADESCO"));
  Por(h, 95, QStringLiteral("030527"));
  Por(h, 395, QStringLiteral("000001"));
  linhas << h;
  int seq = 2;
  for (const TDetalhe& t : titulos) {
    QString d(400, QLatin1Char(' '));
    Por(d, 1, QStringLiteral("102"));
    Por(d, 4, QStringLiteral("12345678000195"));
    Por(d, 21, QStringLiteral("00090123400123456"));  // zero, wallet 009, agency 01234, account 0012345, digit 6
    Por(d, 71, t.NossoNumero.leftJustified(11, QLatin1Char(' ')) + QLatin1Char('0'));
    Por(d, 109, QString::fromLatin1(t.Ocorrencia));
    Por(d, 111, QStringLiteral("030527"));
    Por(d, 176, Valor13(t.Tarifa));
    Por(d, 241, Valor13(t.Desconto));
    Por(d, 254, Valor13(t.Pago));
    Por(d, 267, Valor13(t.Juros));
    Por(d, 280, Valor13("0"));
    Por(d, 296, t.Credito.toString(QStringLiteral("ddMMyy")));
    Por(d, 395, QString::number(seq++).rightJustified(6, QLatin1Char('0')));
    linhas << d;
  }
  QString t(400, QLatin1Char(' '));
  Por(t, 1, QStringLiteral("9201237"));
  Por(t, 395, QString::number(seq).rightJustified(6, QLatin1Char('0')));
  linhas << t;
  return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// 15 digits of cents.
inline QString Valor15(const char* v) { return Valor13(v).rightJustified(15, QLatin1Char('0')); }

// The same titles in a CNAB 240 return of one batch: file header, batch
// header, a segment T and a U per title, batch and file trailers.  The
// beneficiary's CNPJ 12345678000195, agency 01234-0, account 000000012345-6
// stand in the file header (19-32, 53-58, 59-71), the batch header and each
// segment T (18-23, 24-36); T has the nosso número at 46-56, U the amount
// paid at 78-92 and the credit date at 146-153.
inline QByteArray Cnab240Bradesco(const std::vector<TDetalhe>& titulos) {
  QStringList linhas;
  QString h(240, QLatin1Char(' '));
  Por(h, 1, QStringLiteral("23700000"));
  Por(h, 18, QStringLiteral("212345678000195"));
  Por(h, 33, QStringLiteral("00000000000004567890"));
  Por(h, 53, QStringLiteral("0123400000000123456"));
  Por(h, 73, QStringLiteral("LOJA TESTE"));
  Por(h, 103, QStringLiteral("BRADESCO"));
  Por(h, 143, QStringLiteral("203052027"));
  Por(h, 158, QStringLiteral("000001084"));
  linhas << h;
  QString lote(240, QLatin1Char(' '));
  Por(lote, 1, QStringLiteral("23700011T01  040 2012345678000195"));
  Por(lote, 34, QStringLiteral("000000000000045678900123400000000123456"));
  linhas << lote;
  int seq = 0;
  for (const TDetalhe& t : titulos) {
    QString dt(240, QLatin1Char(' '));
    Por(dt, 1, QStringLiteral("23700013") + QString::number(++seq).rightJustified(5, QLatin1Char('0')) + "T ");
    Por(dt, 16, QString::fromLatin1(t.Ocorrencia));
    Por(dt, 18, QStringLiteral("0123400000000123456"));
    Por(dt, 38, QStringLiteral("00900000"));
    Por(dt, 46, t.NossoNumero.leftJustified(11, QLatin1Char(' ')) + QStringLiteral("09"));
    Por(dt, 82, Valor15(t.Pago));
    Por(dt, 199, Valor15(t.Tarifa));
    Por(dt, 214, QStringLiteral("00"));
    linhas << dt;
    QString du(240, QLatin1Char(' '));
    Por(du, 1, QStringLiteral("23700013") + QString::number(++seq).rightJustified(5, QLatin1Char('0')) + "U ");
    Por(du, 16, QString::fromLatin1(t.Ocorrencia));
    Por(du, 18, Valor15(t.Juros) + Valor15(t.Desconto) + Valor15("0") + Valor15("0") + Valor15(t.Pago));
    Por(du, 138, QStringLiteral("03052027") + t.Credito.toString(QStringLiteral("ddMMyyyy")));
    linhas << du;
  }
  QString tl(240, QLatin1Char(' '));
  Por(tl, 1, QStringLiteral("23700015"));
  Por(tl, 18, QString::number(seq + 2).rightJustified(6, QLatin1Char('0')));
  linhas << tl;
  QString ta(240, QLatin1Char(' '));
  Por(ta, 1, QStringLiteral("23799999"));
  Por(ta, 18, QStringLiteral("000001") + QString::number(linhas.size() + 1).rightJustified(6, QLatin1Char('0')));
  linhas << ta;
  return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

inline QString Gravar(const QString& pasta, const QString& nome, const QByteArray& bytes) {
  const QString caminho = QDir(pasta).filePath(nome);
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  return caminho;
}

class TLeitorCnab400 : public ILeitorRetorno {
 public:
  std::vector<TLeituraRetorno> Leituras;
  std::vector<TTituloRetorno> LerRetorno(const TLeituraRetorno& l) override {
    Leituras.push_back(l);
    QFile f(QDir(l.Cabecalho.Diretorio).filePath(l.Cabecalho.Nome));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("arquivo de retorno não encontrado");
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (linhas.isEmpty() || linhas[0].mid(1, 8) != QLatin1String("2RETORNO")) throw std::runtime_error("não é um retorno");
    auto valor = [](const QString& d, int de) { return Currency::FromRaw(d.mid(de - 1, 13).toLongLong() * 100); };
    std::vector<TTituloRetorno> r;
    for (const QString& d : linhas) {
      if (!d.startsWith(QLatin1Char('1'))) continue;
      TTituloRetorno t;
      t.NossoNumero = d.mid(70, 11).trimmed();
      const QString oc = d.mid(108, 2);
      t.Ocorrencia = oc == QLatin1String("28")   ? TOcorrenciaRetorno::DebitoTarifas
                     : oc == QLatin1String("14") ? TOcorrenciaRetorno::AlterarVencimento
                     : oc == QLatin1String("06") ? TOcorrenciaRetorno::Liquidacao
                                                 : TOcorrenciaRetorno::Outra;
      t.DescricaoOcorrencia = oc == QLatin1String("06") ? QStringLiteral("Liquidação Normal") : QStringLiteral("Ocorrência ") + oc;
      t.ValorDespesaCobranca = valor(d, 176);
      t.ValorDesconto = valor(d, 241);
      t.ValorRecebido = valor(d, 254);
      t.ValorMoraJuros = valor(d, 267);
      t.ValorOutrosCreditos = valor(d, 280);
      t.DataCredito = QDate::fromString(d.mid(295, 6), QStringLiteral("ddMMyy")).addYears(100);
      r.push_back(t);
    }
    return r;
  }
};

}  // namespace retornoteste
