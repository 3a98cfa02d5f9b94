/*
 * Collects the ids of the people named in the period's documents, then reads their register rows
 * in batches and writes one PAR line for each. The ids go through an ordered set, which removes
 * repeats and lets the batches come out in id order. A second set marks the people on NF-e notes,
 * for whom a missing document means an error in place of a line.
 */
#include "export/URegPAR.h"

#include "core/UParticipante.h"
#include "core/UString.h"

#include <QtSql/QSqlQuery>

#include <set>

namespace {

// How many ids one statement binds.
constexpr qsizetype kIdsPorConsultaPAR = 500;

// Field 23: the area code of a phone stored with 10 or 13 characters.
QString DDD(const QString& tel) {
  // Ten characters are bare digits and thirteen the form "(11)3333-4444". "1133334444" is padded
  // to "01133334444", whose first three digits give "011". Other lengths, such as an eleven-digit
  // mobile number, give "000".
  if (tel.size() != 10 && tel.size() != 13) return QStringLiteral("000");
  return Esquerda(PreencherEsquerda(RemoverCaracteresEspeciais(tel, true), QStringLiteral("0"), 11), 3);
}

// Field 24: the last eight digits of the phone.
QString NumeroTelefone(const QString& tel) {
  // A short number is filled with zeros on the left: "12345" becomes "00012345".
  return PreencherEsquerda(Direita(RemoverCaracteresEspeciais(tel, true), 8), QStringLiteral("0"), 8);
}

// Field 32: the address keeps its dots and hyphens (an address without
// them is another address); only "|" cannot stay.
QString Email(const QString& email) {
  // Adds its own separator because it bypasses GetStrTexto. The replacement is one character for
  // one, so the limit of 60 still holds after it.
  return QStringLiteral("|") + Esquerda(email.trimmed(), 60).replace(QLatin1Char('|'), QLatin1Char(' '));
}

}  // namespace

TPAR::TPAR(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("PAR")) {}

void TPAR::GerarLinhas() {
  const QVariantList periodo{DtInicio, DtFim};
  std::set<qint64> ids;
  auto juntar = [&](const QString& sql) {
    // Each source gets its own query object; what they share is the set and the same two dates.
    QSqlQuery q(fConexao);
    Consultar(q, sql, periodo);
    while (q.next()) {
      const qint64 id = q.value(0).toLongLong();
      // A null id reads as 0, so this drops documents without a person.
      if (id > 0) ids.insert(id);
    }
  };
  juntar(QStringLiteral("SELECT DISTINCT idPessoa FROM movimentacao WHERE tpNota <> 'CF' AND dtMovimentacao BETWEEN ? AND ?"));
  // The participants of NF-e notes, whose document the fiscal files need (as the EFD does).
  std::set<qint64> deNFe;
  {
    // These ids add nobody to the export; they only decide below what a missing document leads to.
    QSqlQuery q(fConexao);
    Consultar(q,
              QStringLiteral("SELECT DISTINCT idPessoa FROM movimentacao WHERE tpNota = 'NFe' AND modoMov IN ('S', 'E') "
                             "AND stMov IN ('E', 'R') AND dtMovimentacao BETWEEN ? AND ?"),
              periodo);
    while (q.next()) deNFe.insert(q.value(0).toLongLong());
  }
  // Either flag leaves out the freight notes, but only SNFE leaves out the service documents as
  // well.
  if (!SNFE && !ZODO)
    juntar(QStringLiteral("SELECT DISTINCT remetente FROM conhecimento_transporte WHERE dtEntrada BETWEEN ? AND ?"));
  if (!SNFE) juntar(QStringLiteral("SELECT DISTINCT idPessoa FROM servicos WHERE dtEmissao BETWEEN ? AND ?"));

  // A set has no index, so the ids are copied in order to be cut into batches: 1200 ids make 500,
  // 500 and 200.
  const std::vector<qint64> lista(ids.begin(), ids.end());
  const QString N = GetStrTexto(QStringLiteral("N"));
  for (qsizetype inicio = 0; inicio < qsizetype(lista.size()); inicio += kIdsPorConsultaPAR) {
    const qsizetype fim = std::min(qsizetype(lista.size()), inicio + kIdsPorConsultaPAR);
    QVariantList valores;
    for (qsizetype i = inicio; i < fim; ++i) valores << QVariant::fromValue(lista[size_t(i)]);
    QSqlQuery q(fConexao);
    // The two dates are bound before the ids because the subquery's placeholders come first in the
    // text. An id without a row in pessoas yields no line, while the LEFT JOIN keeps a person
    // whose city is unknown.
    Consultar(q,
              QStringLiteral("SELECT p.idPessoa, p.razaoSocial, c.uf, p.tipo, p.cpfCnpj, p.rgIe, p.logradouro, p.numero, "
                             "LEFT(p.complemento, 20) AS complemento, p.bairro, p.cep, p.codcidade, p.tel, p.email, p.im, "
                             "p.suframa, p.codPais, (SELECT x.cpfCnpj FROM movimentacao x WHERE x.idPessoa = "
                             "p.idPessoa AND COALESCE(x.cpfCnpj, '') <> '' AND x.dtMovimentacao BETWEEN ? AND ? "
                             "ORDER BY x.idMovimentacao DESC LIMIT 1) AS cpfCnpjNota FROM pessoas AS p "
                             "LEFT JOIN cidades c ON (c.codCidade = p.codCidade) WHERE p.idPessoa ") +
                  UBaseFortes::MarcadoresIn(valores.size()) + QStringLiteral(" ORDER BY p.idPessoa"),
              periodo + valores);
    while (q.next()) {
      auto t = [&](const char* coluna) { return Texto(q, coluna); };
      // The participant as the EFD takes it: its last note's document, else its register's.
      const TDocumentoParticipante participante = DocumentoDoParticipante(t("cpfCnpjNota"), t("cpfCnpj"), t("codPais"));
      // Only someone on an NF-e is left out for lack of a document. A person known from a service
      // document alone is still written, with the document field empty.
      if (participante.Falta() && deNFe.count(q.value(0).toLongLong())) {
        fErros << QStringLiteral("PAR: ") + ParticipanteSemDocumento(q.value(0).toString(), t("razaoSocial"),
                                                                     QStringLiteral("das NF-e do período"));
        continue;
      }
      bool numeroOk = false;
      // A number that does not convert in full is written as 0: "S/N" gives 0 and "12" gives 12.
      const qint64 numero = t("numero").trimmed().toLongLong(&numeroOk);
      const QString tel = t("tel");
      QString l = QStringLiteral("PAR") + GetStrInteiro(q.value(0).toLongLong()) + GetStrTexto(t("razaoSocial")) +
                  GetStrTexto(t("uf")) + GetStrTexto(participante.Numero) + GetStrTexto(t("rgIe"), t("tipo") == u"J") +
                  GetStrTexto(t("im"));
      for (int i = 7; i <= 14; ++i) l += N;
      // The last five digits of the city code are written, without the state prefix: "3550308"
      // becomes "50308".
      l += GetStrTexto(QStringLiteral("35")) + GetStrTexto(t("logradouro")) + GetStrInteiro(numeroOk ? numero : 0) +
           GetStrTexto(Esquerda(t("complemento"), 20)) + GetStrTexto(QStringLiteral("1")) + GetStrTexto(t("bairro")) +
           GetStrTexto(t("cep")) + GetStrTexto(Direita(t("codcidade"), 5)) + GetStrTexto(DDD(tel)) +
           GetStrTexto(NumeroTelefone(tel)) + GetStrTexto(t("suframa")) + N + GetStrTexto({}, false) +
           GetStrTexto({}, false) + GetStrTexto(QStringLiteral("1058")) + N + GetStrTexto(QStringLiteral("1")) +
           Email(t("email")) + N + N + GetStrTexto({}, false);
      fLinhas << l;
    }
  }
}
