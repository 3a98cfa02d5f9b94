/*
 * Writes block 0 from the global Empresa and from queries limited by the dates the caller sets
 * before GetStrings. GetStrings clears the earlier lines and runs the record methods in file
 * order, since each one appends at the end. The product set is worked out once and passed to both
 * the units and the items, so the two agree on which products the file covers. Registros0200 also
 * leaves in fIds the ids that IDs() hands out, so they are current only after GetStrings has run.
 */
#include "fiscalfiles/UBloco0.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UParticipante.h"
#include "core/UValidadores.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace {
// The phone through the text formatter, zeros in front until the field
// (with its separator) has `largura` characters.
QString TelefoneEFD(const QString& tel, int largura) {
  // The separator is already in the text and counts towards the width: "33334444" with width 11
  // becomes "0033334444|". An empty phone becomes ten zeros, and a longer one is left uncut.
  QString s = TBaseEFD::GetStrEFD(tel);
  while (s.size() < largura) s.prepend(QLatin1Char('0'));
  return s;
}
// An e-mail goes as stored, only a "|" (which would split the line) as a blank.
QString EmailEFD(QString email) { return email.replace(QLatin1Char('|'), QLatin1Char(' ')); }
}  // namespace

QString DescricaoUnidadeEFD(const QString& un) { return DescricaoUnidadeMedida(un); }

TBloco0::TBloco0(QSqlDatabase conector) { fConector = ConectorValido(conector); }

TBaseEFD& TBloco0::GetStrings() {
  Limpar();
  MostrarRegistro("0000");
  Registro0000();
  MostrarRegistro("0001");
  Abrir(QStringLiteral("0001"));
  MostrarRegistro("0005");
  Registro0005();
  MostrarRegistro("0100");
  Registro0100();
  MostrarRegistro("0150");
  Registros0150();
  // Taken after 0150 but before 0190, because both of the next record groups filter by this same
  // list; a separate selection for each could leave an item whose unit has no 0190.
  const QString produtos = ConjuntoProdutos();
  MostrarRegistro("0190");
  Registros0190(produtos);
  MostrarRegistro("0200");
  Registros0200(produtos);
  MostrarRegistro("0400");
  Registros0400();
  MostrarRegistro("0990");
  // Record 0000 comes first, so the opening record 0001 is at index 1 and the threshold is 3
  // instead of the usual 2. As 0005 and 0100 are written unconditionally, the block passes it and
  // is marked as having data.
  Fechar(QStringLiteral("0990"), 1, 3);
  return *this;
}

void TBloco0::Registro0000() {
  const TEmpresa& e = Empresa;
  const QString cnpj = SomenteNumeros(e.CNPJ);
  // Decides which of the two document fields is filled; the other still writes its "|" so that
  // later fields keep their positions.
  const bool comCnpj = cnpj.size() >= 14;
  Add(QStringLiteral("|0000|013|0|") + GetStrEFD(DataInicio, QStringLiteral("ddMMyyyy")) +
      GetStrEFD(DataFim, QStringLiteral("ddMMyyyy")) + GetStrEFD(e.RazaoSocial) + GetStrEFD(cnpj, comCnpj) +
      GetStrEFD(e.CPF, !comCnpj) + GetStrEFD(e.UF) + GetStrEFD(e.IE) + GetStrEFD(e.CodCidade) + GetStrEFD(e.IM) +
      GetStrEFD(e.Suframa, e.Suframa.size() == 9) + GetStrEFD(e.Perfil) + GetStrEFD(e.TpAtividade));
}

void TBloco0::Registro0005() {
  const TEmpresa& e = Empresa;
  // The lone "|" after the phone is an empty field. The e-mail bypasses GetStrEFD, which would
  // strip its dots and hyphens, and therefore needs its own separator.
  Add(QStringLiteral("|0005|") + GetStrEFD(e.NomeFantasia) + GetStrEFD(e.CEP) + GetStrEFD(e.Logradouro) +
      GetStrEFD(e.Numero) + GetStrEFD(e.Complemento) + GetStrEFD(e.Bairro) + TelefoneEFD(e.Tel, 11) +
      QStringLiteral("|") + EmailEFD(e.Email) + QStringLiteral("|"));
}

void TBloco0::Registro0100() {
  const TContador& c = Empresa.Contador;
  // Unlike in 0005, an empty phone stays an empty field here instead of turning into zeros. Width
  // 10 leaves nine characters before the separator.
  const auto fone = [](const QString& t) { return t.isEmpty() ? QStringLiteral("|") : TelefoneEFD(t, 10); };
  Add(QStringLiteral("|0100|") + GetStrEFD(c.Nome) + GetStrEFD(c.CPF) + GetStrEFD(c.CRC) + GetStrEFD(c.CNPJ) +
      GetStrEFD(c.CEP) + GetStrEFD(c.Logradouro) + GetStrEFD(c.Numero) + GetStrEFD(c.Complemento) +
      GetStrEFD(c.Bairro) + fone(c.Tel) + fone(c.Fax) + EmailEFD(c.EMail) + QStringLiteral("|") + GetStrEFD(c.CodCidade));
}

// Columns are read by position, so a change in the SELECT list must be carried through to the
// indexes below. Column 2 is the document on the movement and column 14 the one in the person's
// registration, which is null when the LEFT JOIN finds no person.
void TBloco0::Registros0150() {
  // One line a person: the data of the person's last NF-e of the period
  // that carries a CNPJ or CPF, else of its last NF-e (whose C100 names the
  // person all the same).
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT m.idPessoa, m.nomePessoa, m.cpfCnpj, "
      // A person stored with no country whose city is a Brazilian municipality is in Brazil.
      "m.rgIe, CASE WHEN COALESCE(m.codPais, '') IN ('', '0') AND ci.uf IS NOT NULL AND ci.uf <> 'EX' "
      "AND m.codCidade <> '9999999' THEN '1058' ELSE m.codPais END AS codPais, "
      "m.codCidade, p.suframa, m.logradouro, m.numero, m.complemento, m.bairro, "
      "m.numNF, m.serie, m.idMovimentacao, p.cpfCnpj "
      "FROM movimentacao m LEFT JOIN pessoas p ON p.idPessoa = m.idPessoa "
      "LEFT JOIN cidades ci ON ci.codCidade = m.codCidade "
      "WHERE m.idMovimentacao IN (SELECT COALESCE(MAX(CASE WHEN COALESCE(x.cpfCnpj, '') <> '' "
      "THEN x.idMovimentacao END), MAX(x.idMovimentacao)) FROM movimentacao x "
      "WHERE x.modoMov IN ('S', 'E') AND x.stMov IN ('E', 'R') AND x.idPessoa IS NOT NULL "
      "AND x.tpNota = 'NFe' AND x.dtMovimentacao BETWEEN ? AND ? "
      "GROUP BY x.idPessoa) ORDER BY m.idPessoa"),
                          {DataInicio, DataFim});
  while (q.next()) {
    // The country passed is the one the CASE worked out, so a blank country with a Brazilian city
    // is already 1058 here.
    const TDocumentoParticipante participante =
        DocumentoDoParticipante(q.value(2).toString(), q.value(14).toString(), q.value(4).toString());
    const QString documento = participante.Numero;
    if (participante.Falta()) {
      // Its C100 would name a participant the file does not define.
      AddErro(QStringLiteral("0150"), q.value(0).toString(),
              ParticipanteSemDocumento(q.value(0).toString(), q.value(1).toString(),
                                       QStringLiteral("da NF-e %1 série %2 (movimentação %3)")
                                           .arg(q.value(11).toString(), q.value(12).toString(), q.value(13).toString())));
      // The person gets no 0150 line, only the error, and the remaining participants are still
      // written.
      continue;
    }
    // The CNPJ test comes first; any other non-empty number goes to the CPF field, so the two are
    // never filled together.
    const bool cnpj = UValidadores::ValidarCNPJ(documento);
    const bool cpf = !cnpj && !documento.isEmpty();  // a participant abroad has neither
    const QString suframa = q.value(6).toString();
    // Padding restores leading zeros: a CPF held as "123456789" goes out as "00123456789". An
    // empty document would be padded to all zeros too, but both flags are then false and the
    // fields stay empty. The rgIe column is written only beside a CNPJ.
    Add(QStringLiteral("|0150|") + GetStrEFD(q.value(0).toString()) + GetStrEFD(q.value(1).toString()) +
        GetStrEFD(q.value(4).toString()) + GetStrEFD(documento.rightJustified(14, QLatin1Char('0')), cnpj) +
        GetStrEFD(documento.rightJustified(11, QLatin1Char('0')), cpf) + GetStrEFD(q.value(3).toString(), cnpj) +
        GetStrEFD(q.value(5).toString()) + GetStrEFD(suframa, suframa.size() == 9) +
        GetStrEFD(q.value(7).toString()) + GetStrEFD(q.value(8).toString()) + GetStrEFD(q.value(9).toString()) +
        GetStrEFD(q.value(10).toString()));
  }
}

// Joins the products of the period's selected items with those in stock on the inventory day, and
// returns them as "0,3,7". There must be no blanks after the commas, because FIND_IN_SET compares
// each element exactly.
QString TBloco0::ConjuntoProdutos() {
  QList<qint64> ids;
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT DISTINCT i.idProduto FROM itens i JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao "
      "WHERE i.cancelado = 'N' AND m.dtMovimentacao BETWEEN ? AND ? AND ("
      "(m.docProprio = 'N' AND m.tpNota = 'NFe' AND m.stMov IN ('E', 'C', 'R')) "
      "OR (m.stMov = 'E' AND m.tpNota IN ('CF', 'NVC', 'PRO')))"),
                          {DataInicio, DataFim});
  while (q.next()) ids << q.value(0).toLongLong();
  // Without an inventory date the stock is not queried. With one, a product held in stock enters
  // the set even if it did not move in the period.
  if (DataInventario.isValid()) {
    QSqlQuery e = Consultar(SQLEstoqueNaData(), ValoresEstoqueNaData(DataInventario));
    while (e.next()) ids << e.value(0).toLongLong();
  }
  // unique drops only neighbouring duplicates, so the sort must come first: 7, 3, 7 becomes 3, 7,
  // 7 and then 3, 7.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // The leading 0 keeps the list from being empty when no product was found.
  QStringList texto{QStringLiteral("0")};
  for (qint64 id : ids) texto << QString::number(id);
  return texto.join(QLatin1Char(','));
}

void TBloco0::Registros0190(const QString& produtos) {
  // The whole list is bound as one text value, which FIND_IN_SET splits; an IN (?) would see a
  // single value. The grouping gives one line per unit however many products use it.
  QSqlQuery q = Consultar(
      QStringLiteral("SELECT p.un FROM produtos p WHERE FIND_IN_SET(p.idProduto, ?) GROUP BY p.un ORDER BY p.un"),
      {produtos});
  while (q.next()) {
    const QString un = q.value(0).toString();
    // A unit without a known description is still written, with that field empty.
    Add(QStringLiteral("|0190|") + GetStrEFD(un) + GetStrEFD(DescricaoUnidadeEFD(un)));
  }
}

void TBloco0::Registros0200(const QString& produtos) {
  // Cleared first and filled only at the end, so if a query raises midway IDs() is empty instead
  // of holding the previous run's products.
  fIds.clear();
  QStringList ids;
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT p.idProduto, p.nome, p.codBarras, p.un, g.SubTipo, p.ncm, p.exIPI, p.pICMS, p.cest, p.tpManufatura "
      "FROM produtos p JOIN grupo_produtos g ON g.idgrupoProduto = p.idgrupoProduto "
      "WHERE FIND_IN_SET(p.idProduto, ?) ORDER BY p.idProduto"),
                          {produtos});
  while (q.next()) {
    const QString id = q.value(0).toString();
    const QString ncm = q.value(5).toString();
    // The two bare separators are empty fields that hold their places. The field after exIPI is
    // the first two characters of the NCM, "22" for "22030000".
    Add(QStringLiteral("|0200|") + GetStrEFD(id) + GetStrEFD(q.value(1).toString()) +
        GetStrEFD(q.value(2).toString()) + QStringLiteral("|") + GetStrEFD(q.value(3).toString()) +
        GetStrEFD(q.value(4).toString()) + GetStrEFD(ncm) + GetStrEFD(q.value(6).toString()) +
        GetStrEFD(ncm.left(2)) + QStringLiteral("|") + GetStrEFD(MoedaDoBanco(q.value(7)), 2) +
        GetStrEFD(q.value(8).toString()));
    ids << id;
    // Only products marked "P" go on to their components; the id was collected above, so the
    // others are in IDs() as well.
    if (q.value(9).toString() != QLatin1String("P")) continue;
    QSqlQuery c = Consultar(QStringLiteral("SELECT idComponente, qtde, perda FROM composicao WHERE idComposto = ? "
                                           "ORDER BY idComponente"),
                            {q.value(0)});
    while (c.next()) {
      const Currency qtde = MoedaDoBanco(c.value(1));
      const Currency perda = MoedaDoBanco(c.value(2));
      QString campoPerda;
      // Testing zero before equality matters: when quantity and loss are both zero the field is
      // simply 0,0000, with no division and no error.
      if (perda == Currency()) {
        campoPerda = GetStrEFD(Currency(), 4);
      } else if (perda == qtde) {
        // The percentage would divide by zero: the composition must be corrected.
        campoPerda = QStringLiteral("|");
        AddErro(QStringLiteral("0210"), c.value(0).toString(),
                QStringLiteral("A perda do componente %1 do produto %2 é igual à quantidade; corrija a composição.")
                    .arg(c.value(0).toString(), id));
      } else {
        // The loss is a percentage of the net quantity, not of the gross: quantity 1,25 with loss
        // 0,25 gives 0,25 / 1,00 x 100 = 25,0000.
        campoPerda = GetStrEFD(
            Currency::FromDoubleHalfEven(perda.ToDouble() / (qtde - perda).ToDouble() * 100.0), 4);
      }
      // Written in all three cases; when the percentage cannot be worked out the component still
      // appears, with that field empty and an error line beside it.
      Add(QStringLiteral("|0210|") + GetStrEFD(c.value(0).toString()) + GetStrEFD(qtde, 4) + campoPerda);
    }
  }
  fIds = ids.join(QStringLiteral(", "));
}

void TBloco0::Registros0400() {
  // Takes only natures used by the period's movements with modoMov 'E' and docProprio 'N'. The IN
  // subquery yields one line per nature, however many movements share it.
  QSqlQuery q = Consultar(QStringLiteral(
      "SELECT n.idNatOp, n.descricao FROM nat_op n WHERE n.idNatOp IN (SELECT m.idNatOp FROM movimentacao m "
      "WHERE m.modoMov = 'E' AND m.docProprio = 'N' AND m.dtMovimentacao BETWEEN ? AND ?) ORDER BY n.idNatOp"),
                          {DataInicio, DataFim});
  while (q.next())
    Add(QStringLiteral("|0400|") + GetStrEFD(q.value(0).toString()) + GetStrEFD(q.value(1).toString()));
}
