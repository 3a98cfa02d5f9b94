/*
 * Builds a fixed-width SINTEGRA text file for a period from the company data and the database.
 * Salvar drives the work: the record builders append finished lines to one shared list, in file
 * order, and the list is written to disk after the last of them succeeds. The closing totals are
 * derived from that same list, so counting has to follow the other builders and precede the lines
 * that print the totals. Field helpers pad text and digits to their widths and raise an error for
 * a number that does not fit. Failures climb through the nested builders, each adding its name, so
 * the final message shows the path to the cause.
 */
#include "fiscalfiles/USINTEGRA.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "core/UParticipante.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "fiscalfiles/UBaseEFD.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlQuery>

#include <functional>

namespace {

const QString kDiaSintegra = QStringLiteral("yyyyMMdd");

// Runs a builder, its failures raised as "TSINTEGRA.<name>\r" + the cause.
void ExecutarSintegra(const char* nome, const std::function<void()>& construtor) {
  try {
    construtor();
  } catch (const std::exception& e) {
    // Nested builders wrap in turn: a failure in Reg54 is labelled there, again in Reg50 and
    // finally in Salvar. A return inside the builder's lambda leaves that lambda, not the method
    // around it.
    throw Exception(Exception::Rethrown(QStringLiteral("TSINTEGRA.") + QLatin1String(nome), e));
  }
}

// Closes the status window however the generation ends.
struct TFechaStatusSintegra {
  ~TFechaStatusSintegra() { FecharStatus(); }
};

QString TextoSintegra(const QSqlQuery& q, const char* coluna) { return q.value(coluna).toString(); }
Currency MoedaSintegra(const QSqlQuery& q, const char* coluna) { return MoedaDoBanco(q.value(coluna)); }
QString DiaSintegra(const QSqlQuery& q, const char* coluna) {
  // An invalid QDate formats as an empty string, which would shift the fields after it. The
  // columns read through here are also the BETWEEN filter of their queries, so a null date does
  // not reach this line.
  return q.value(coluna).toDate().toString(kDiaSintegra);
}

// The tax situation of a coupon item: its rate code "T1800" gives "1800"
// and "18.00" gives "1800"; another code gives its first character.
QString SituacaoItemCupom(const QString& codAliquota) {
  const QString c = codAliquota.trimmed();
  // This test must come before the plain five-character one, which would turn "18.00" into "8.00".
  if (c.size() == 5 && c[2] == QLatin1Char('.')) return QString(c).remove(2, 1);
  if (c.size() == 5) return c.mid(1, 4);
  return c.left(1);
}

// The company's IE as records 10 and 90 show it.
QString IEDaEmpresa() { return RemoverCaracteresEspeciais(Empresa.IE.trimmed(), false); }

}  // namespace

TSINTEGRA::TSINTEGRA(QSqlDatabase conector) : fConector(conector) {
  // QSqlDatabase::isValid tells whether the connection has a usable driver, not whether it is
  // open, so a closed connection passes here and fails at the first query.
  if (!conector.isValid()) throw Exception(QStringLiteral("Informe um conector."));
}

QString TSINTEGRA::NomeArquivo(const QDate& inicio, const QDate& fim) {
  // January 2024 gives "SINTEGRA_20240101_20240131.txt". The dates are used as given, without the
  // widening to whole months that Reg10 applies.
  return QStringLiteral("SINTEGRA_") + inicio.toString(kDiaSintegra) + QLatin1Char('_') + fim.toString(kDiaSintegra) +
         QStringLiteral(".txt");
}

QString TSINTEGRA::CampoX(const QString& valor, int largura) {
  // Text that is too long is cut without an error, unlike digits in CampoN. The cut comes after
  // TextoCampoFixo, so the width is measured on the converted text; leftJustified by itself would
  // leave a longer string uncut.
  return TextoCampoFixo(valor).left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString TSINTEGRA::CampoN(const QString& valor, int largura, const QString& onde) {
  const QString digitos = ApenasNumeros(valor);
  // A number that is too long is refused because cutting it would yield another valid-looking
  // number. An empty value passes and becomes all zeros, which callers use for absent numbers.
  // With width 5, "123" becomes "00123".
  if (digitos.size() > largura)
    throw Exception(QStringLiteral("%1: \"%2\" não cabe em %3 dígitos.").arg(onde, digitos).arg(largura));
  return digitos.rightJustified(largura, QLatin1Char('0'));
}

QString TSINTEGRA::CampoValor(Currency valor, int largura, int decimais, const QString& onde) {
  // The sign has to be checked here: CampoN works on the digits alone, so a negative amount would
  // otherwise be written as a positive one.
  if (valor < Currency())
    throw Exception(QStringLiteral("%1: o valor %2 é negativo.").arg(onde, valor.ToString(decimais)));
  return CampoN(ValorSemPontuacao(decimais, valor), largura, onde);
}

// Each line must total 126 characters; a 60A line, for example, is 3 + 28 + 4 + 12 + 79. Changing
// one field's width means adjusting the filler of the same line. The first two characters must be
// the record type, as CalQuantidade counts by them.
void TSINTEGRA::Add(const QString& linha) { fLinhas << linha; }

QString TSINTEGRA::Salvar(const QString& arquivo) {
  try {
    // Declared before the window is shown, so it also covers a failure in MostrarStatus. On an
    // exception its destructor runs before the catch block below, and the window is closed by the
    // time the error is raised again.
    TFechaStatusSintegra fecha;
    MostrarStatus(QStringLiteral("SINTEGA"), QStringLiteral("Gerando arquivo SINTEGRA"));
    // Clearing both lists lets the same object generate again without carrying over lines or
    // totals from an earlier run.
    fLinhas.clear();
    fReg90.clear();
    Reg10();
    Reg11();
    Reg50();
    Reg60M();
    Reg75();
    // Counting needs every line except the 90s already in fLinhas, and Reg90 needs the finished
    // totals, so these two calls keep this order and stay last.
    CalQuantidade();
    Reg90();
    // Nothing is written until all the builders have succeeded, so an error in any record leaves
    // no partial output from this call. The period is registered after the file, which means a
    // failed registration still raises an error although the file has been saved.
    SalvarTextoAnsi(arquivo, fLinhas);
    LivrosEscritos::Registrar(fConector, LivrosEscritos::TLivro::SINTEGRA, DataInicio, DataFim);
    return arquivo;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TSINTEGRA.Salvar"), e));
  }
}

void TSINTEGRA::Reg10() {
  ExecutarSintegra("Reg10", [this] {
    const QString onde = QStringLiteral("Registro 10");
    // The header states whole months: 10 January to 15 February 2024 becomes 20240101 to 20240229.
    // This affects the header alone; the queries filter by the exact DataInicio and DataFim.
    const QDate inicio(DataInicio.year(), DataInicio.month(), 1);
    const QDate fim(DataFim.year(), DataFim.month(), DataFim.daysInMonth());
    Add(QStringLiteral("10") + CampoN(Empresa.CNPJ, 14, onde + QStringLiteral(", CNPJ")) + CampoX(IEDaEmpresa(), 14) +
        CampoX(Empresa.RazaoSocial, 35) + CampoX(Empresa.Cidade, 30) + CampoX(Empresa.UF, 2) +
        QString(10, QLatin1Char('0')) + inicio.toString(kDiaSintegra) + fim.toString(kDiaSintegra) +
        QStringLiteral("331"));
  });
}

void TSINTEGRA::Reg11() {
  ExecutarSintegra("Reg11", [this] {
    const QString onde = QStringLiteral("Registro 11");
    bool ok = false;
    const qint64 numero = Empresa.Numero.trimmed().toLongLong(&ok);
    // The whole field must be a positive integer. "S/N", "123A", an empty field and "0" all count
    // as no number and are written as "00000".
    const bool comNumero = ok && numero > 0;
    QString complemento = Empresa.Complemento;
    // The text standing in for the number is used only when the complement is blank, so a real
    // complement is not overwritten.
    if (!comNumero && complemento.trimmed().isEmpty()) complemento = QStringLiteral("Sem Número");
    Add(QStringLiteral("11") + CampoX(Empresa.Logradouro, 34) +
        CampoN(comNumero ? QString::number(numero) : QString(), 5, onde + QStringLiteral(", número")) +
        CampoX(complemento, 22) + CampoX(Empresa.Bairro, 15) +
        CampoN(Empresa.CEP, 8, onde + QStringLiteral(", CEP")) + CampoX(Empresa.RazaoSocial, 28) +
        CampoN(Empresa.Tel, 12, onde + QStringLiteral(", telefone")));
  });
}

void TSINTEGRA::Reg50() {
  ExecutarSintegra("Reg50", [this] {
    TConsultaEFD docs(fConector,
                      QStringLiteral("SELECT m.idMovimentacao, m.cpfCnpj, m.rgIe, m.docProprio, m.stMov, m.dtEmissao, "
                                     "m.dtMovimentacao, m.uf, m.serie, m.numNF, m.idPessoa, m.nomePessoa, m.codPais, "
                                     "p.cpfCnpj AS cpfCnpjCadastro FROM movimentacao m LEFT JOIN pessoas p ON "
                                     "p.idPessoa = m.idPessoa WHERE m.tpNota = 'NFe' AND m.modoMov IN ('S', 'E') AND "
                                     "m.stMov IN ('E', 'C', 'R') AND m.dtMovimentacao BETWEEN ? AND ? ORDER BY "
                                     "m.modoMov, m.dtMovimentacao, m.idMovimentacao"));
    // One line results from each CFOP and ICMS rate of a note: items under 5102 at 12% and at 18%
    // give two lines with the same head. Freight, insurance and other expenses are part of
    // valTotal and are also summed alone in vOutros. The query is kept apart from docs because it
    // runs again for each note while docs is still being read.
    TConsultaEFD grupos(
        fConector,
        QStringLiteral("SELECT i.codCfop, i.pICMS, SUM(COALESCE(i.subTotal, 0) + COALESCE(i.valFrete, 0) + "
                       "COALESCE(i.valSeguro, 0) + COALESCE(i.valOutrasDespesas, 0)) AS valTotal, "
                       "SUM(COALESCE(i.bcICMS, 0)) AS bcICMS, SUM(COALESCE(i.vICMS, 0)) AS vICMS, "
                       "SUM(COALESCE(i.valFrete, 0) + COALESCE(i.valSeguro, 0) + COALESCE(i.valOutrasDespesas, 0)) "
                       "AS vOutros FROM itens AS i WHERE i.idMovimentacao = ? GROUP BY i.codCfop, i.pICMS "
                       "ORDER BY i.codCfop, i.pICMS"));
    struct TDocumento {
      QVariant id;
      QString nome;
      QString cpfCnpj;
    };
    // Notes are remembered here so that their 54 lines can be written after the last 50 line,
    // instead of being mixed in between.
    std::vector<TDocumento> documentos;
    QSqlQuery& d = docs.Executar({DataInicio, DataFim});
    while (d.next()) {
      const QString numero = TextoSintegra(d, "numNF");
      const QString documento =
          QStringLiteral("documento %1 (movimento %2)").arg(numero, TextoSintegra(d, "idMovimentacao"));
      const QString onde = QStringLiteral("Registro 50 do ") + documento;
      // The participant as the EFD takes it: the note's document, else its register's.
      const TDocumentoParticipante participante = DocumentoDoParticipante(
          TextoSintegra(d, "cpfCnpj"), TextoSintegra(d, "cpfCnpjCadastro"), TextoSintegra(d, "codPais"));
      const QString st = TextoSintegra(d, "stMov").toUpper();
      // A cancelled note names no participant the file must define.
      if (participante.Falta() && st != QLatin1String("C"))
        throw Exception(ParticipanteSemDocumento(
            TextoSintegra(d, "idPessoa"), TextoSintegra(d, "nomePessoa"),
            QStringLiteral("da NF-e %1 série %2 (movimentação %3)")
                .arg(numero, TextoSintegra(d, "serie"), TextoSintegra(d, "idMovimentacao"))));
      const QString cpfCnpj = participante.Numero;
      const QString rgIe = RemoverCaracteresEspeciais(TextoSintegra(d, "rgIe").trimmed(), false);
      // The registered IE is used only with a valid CNPJ. A person identified by CPF gets "ISENTO"
      // even when rgIe is filled, since that column may then hold an identity card number.
      const QString ie = UValidadores::ValidarCNPJ(cpfCnpj) && !rgIe.isEmpty() ? rgIe : QStringLiteral("ISENTO");
      // The query admits only E, C and R, so the final branch stands for E.
      const QString situacao = st == QLatin1String("C")   ? QStringLiteral("S")
                               : st == QLatin1String("R") ? QStringLiteral("4")
                                                          : QStringLiteral("N");
      // The head is shared by all lines of the note. The number is reduced to its last six digits
      // before CampoN, which would refuse a seven-digit one: 1234567 goes out as 234567.
      const QString cabeca = QStringLiteral("50") + CampoN(cpfCnpj, 14, onde + QStringLiteral(", CNPJ/CPF")) +
                             CampoX(ie, 14) + DiaSintegra(d, "dtMovimentacao") + CampoX(TextoSintegra(d, "uf"), 2) +
                             QStringLiteral("55") + CampoX(TextoSintegra(d, "serie"), 3) +
                             CampoN(Direita(numero, 6), 6, onde + QStringLiteral(", número"));
      const QString emitente =
          TextoSintegra(d, "docProprio").toUpper() == QLatin1String("S") ? QStringLiteral("P") : QStringLiteral("T");
      // The note is stored even if it has no items. In that case the loop below adds no 50 line
      // and Reg54 adds no 54 line, so the two record types stay consistent.
      documentos.push_back({d.value("idMovimentacao"), documento, cpfCnpj});
      QSqlQuery& g = grupos.Executar({d.value("idMovimentacao")});
      while (g.next()) {
        Add(cabeca + CampoN(TextoSintegra(g, "codCfop"), 4, onde + QStringLiteral(", CFOP")) + emitente +
            CampoValor(MoedaSintegra(g, "valTotal"), 13, 2, onde + QStringLiteral(", valor total")) +
            CampoValor(MoedaSintegra(g, "bcICMS"), 13, 2, onde + QStringLiteral(", base do ICMS")) +
            CampoValor(MoedaSintegra(g, "vICMS"), 13, 2, onde + QStringLiteral(", ICMS")) + QString(13, QLatin1Char('0')) +
            CampoValor(MoedaSintegra(g, "vOutros"), 13, 2, onde + QStringLiteral(", outras")) +
            CampoValor(MoedaSintegra(g, "pICMS"), 4, 2, onde + QStringLiteral(", alíquota")) + situacao);
      }
    }
    for (const TDocumento& doc : documentos) Reg54(doc.id, doc.nome, doc.cpfCnpj);
  });
}

void TSINTEGRA::Reg54(const QVariant& idMovimentacao, const QString& documento, const QString& cpfCnpj) {
  ExecutarSintegra("Reg54", [&] {
    const QString onde = QStringLiteral("Registro 54 do ") + documento;
    QSqlQuery q(fConector);
    // Forward-only mode has to be set before the query is executed. HighPrecision makes the driver
    // hand over decimals as strings, so amounts are not rounded through a double on the way.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    ExecutarSQLPreparado(
        q,
        QStringLiteral("SELECT i.codCfop, i.cstIcms, i.idItem, i.idProduto, i.qtde, i.subTotal, i.valDesconto, "
                       "i.bcICMS, i.bcICMSST, i.pICMS, m.serie, m.numNF, m.valFrete, m.valSeguro, "
                       "(COALESCE(m.valPIS, 0) + COALESCE(m.valCOFINS, 0)) AS PisCofins, m.valOutrasDespesas "
                       "FROM itens AS i LEFT JOIN movimentacao AS m ON m.idMovimentacao = i.idMovimentacao "
                       "WHERE i.idMovimentacao = ? ORDER BY i.idItem, i.idMovimentacaoItem"),
        {idMovimentacao});
    // These outlive the loop because the expense lines after it reuse them. The expense amounts
    // belong to the note, so each row repeats the same values; the CFOP differs by item, and the
    // one kept is that of the last item.
    QString cabeca, cfop;
    Currency frete, seguro, pisCofins, outras;
    bool comItens = false;
    while (q.next()) {
      comItens = true;
      cabeca = QStringLiteral("54") + CampoN(cpfCnpj, 14, onde + QStringLiteral(", CNPJ/CPF")) +
               QStringLiteral("55") + CampoX(TextoSintegra(q, "serie"), 3) +
               CampoN(Direita(TextoSintegra(q, "numNF"), 6), 6, onde + QStringLiteral(", número"));
      cfop = CampoN(TextoSintegra(q, "codCfop"), 4, onde + QStringLiteral(", CFOP"));
      const QString item = QStringLiteral(", item ") + TextoSintegra(q, "idItem");
      // The CST is right-aligned with blanks, so "00" becomes " 00", whereas the item number is
      // padded with zeros and raises an error above 999.
      Add(cabeca + cfop + TextoSintegra(q, "cstIcms").trimmed().left(3).rightJustified(3, QLatin1Char(' ')) +
          CampoN(TextoSintegra(q, "idItem"), 3, onde + item) + CampoX(TextoSintegra(q, "idProduto"), 14) +
          CampoValor(MoedaSintegra(q, "qtde"), 11, 3, onde + item + QStringLiteral(", quantidade")) +
          CampoValor(MoedaSintegra(q, "subTotal"), 12, 2, onde + item + QStringLiteral(", valor")) +
          CampoValor(MoedaSintegra(q, "valDesconto"), 12, 2, onde + item + QStringLiteral(", desconto")) +
          CampoValor(MoedaSintegra(q, "bcICMS"), 12, 2, onde + item + QStringLiteral(", base do ICMS")) +
          CampoValor(MoedaSintegra(q, "bcICMSST"), 12, 2, onde + item + QStringLiteral(", base do ICMS ST")) +
          QString(12, QLatin1Char('0')) +
          CampoValor(MoedaSintegra(q, "pICMS"), 4, 2, onde + item + QStringLiteral(", alíquota")));
      frete = MoedaSintegra(q, "valFrete");
      seguro = MoedaSintegra(q, "valSeguro");
      pisCofins = MoedaSintegra(q, "PisCofins");
      outras = MoedaSintegra(q, "valOutrasDespesas");
    }
    // Without items there is no head or CFOP to build the expense lines from.
    if (!comItens) return;
    const struct {
      const char* numero;
      Currency valor;
      const char* nome;
    } acessorios[] = {{"991", frete, ", frete"},
                      {"992", seguro, ", seguro"},
                      {"993", pisCofins, ", PIS e COFINS"},
                      {"999", outras, ", outras despesas"}};
    for (const auto& a : acessorios) {
      if (a.valor == Currency()) continue;  // a negative amount is refused below
      // Expense lines take a reserved number in the item position and keep the item layout: blank
      // CST and product, zero quantity, the amount, then four 12-digit amounts and a 4-digit rate
      // all at zero. An amount of zero produces no line.
      Add(cabeca + cfop + QStringLiteral("   ") + QLatin1String(a.numero) + QString(14, QLatin1Char(' ')) +
          QString(11, QLatin1Char('0')) + CampoValor(a.valor, 12, 2, onde + QLatin1String(a.nome)) +
          QString(12 * 4 + 4, QLatin1Char('0')));
    }
  });
}

void TSINTEGRA::Reg60M() {
  // With the flag off no 60 line of any kind is written, because Reg60A and Reg60D are called only
  // from here.
  if (!GravarDadosECF) return;
  ExecutarSintegra("Reg60M", [this] {
    // The coupon range of a day is its lowest and highest numNF. A day without movement falls back
    // to the last earlier number for both ends: after a day running from 101 to 140, an idle day
    // shows 140 and 140. With no earlier movement the value is null and is written as zeros. MIN
    // over ecf keeps that subquery to one row when a serial number is registered twice.
    TConsultaEFD reducoes(
        fConector,
        QStringLiteral("SELECT r.*, (SELECT MIN(e.numECF) FROM ecf AS e WHERE e.numFabricacao = r.numFabricacao) "
                       "AS numECF, COALESCE((SELECT MIN(m.numNF) FROM movimentacao AS m WHERE m.numFabricacao = "
                       "r.numFabricacao AND m.dtMovimentacao = r.dtMovimento), (SELECT MAX(m.numNF) FROM "
                       "movimentacao AS m WHERE m.numFabricacao = r.numFabricacao AND m.dtMovimentacao < "
                       "r.dtMovimento)) AS COOInicial, COALESCE((SELECT MAX(m.numNF) FROM movimentacao AS m WHERE "
                       "m.numFabricacao = r.numFabricacao AND m.dtMovimentacao = r.dtMovimento), (SELECT "
                       "MAX(m.numNF) FROM movimentacao AS m WHERE m.numFabricacao = r.numFabricacao AND "
                       "m.dtMovimentacao < r.dtMovimento)) AS COOFinal, (r.GT - r.GTInicial) AS vendaBruta "
                       "FROM reducoes AS r WHERE r.dtMovimento BETWEEN ? AND ? ORDER BY r.numFabricacao, "
                       "r.dtMovimento, r.idReducao"));
    QSqlQuery& r = reducoes.Executar({DataInicio, DataFim});
    while (r.next()) {
      const QString serie = TextoSintegra(r, "numFabricacao");
      const QString onde = QStringLiteral("Registro 60M do equipamento %1 em %2")
                               .arg(serie, r.value("dtMovimento").toDate().toString(QStringLiteral("dd/MM/yyyy")));
      // These 28 characters of date and serial number open the 60M, 60A and 60D lines alike, which
      // ties the detail lines to their reduction.
      const QString diaSerie = DiaSintegra(r, "dtMovimento") + CampoX(serie, 20);
      Add(QStringLiteral("60M") + diaSerie + CampoN(TextoSintegra(r, "numECF"), 3, onde + QStringLiteral(", ECF")) +
          QStringLiteral("2D") + CampoN(TextoSintegra(r, "COOInicial"), 6, onde + QStringLiteral(", COO inicial")) +
          CampoN(TextoSintegra(r, "COOFinal"), 6, onde + QStringLiteral(", COO final")) +
          CampoN(TextoSintegra(r, "CRZ"), 6, onde + QStringLiteral(", CRZ")) +
          CampoN(TextoSintegra(r, "CRO"), 3, onde + QStringLiteral(", CRO")) +
          CampoValor(MoedaSintegra(r, "vendaBruta"), 16, 2, onde + QStringLiteral(", venda bruta")) +
          CampoValor(MoedaSintegra(r, "GT"), 16, 2, onde + QStringLiteral(", grande total")) +
          QString(37, QLatin1Char(' ')));
      // The day's 60A and 60D lines follow their 60M line.
      Reg60A(r.value("idReducao"), diaSerie);
      // The serial number is passed as read, because the copy inside diaSerie is padded or cut to
      // 20 characters and would not serve as a query value.
      Reg60D(r.value("dtMovimento").toDate(), serie, diaSerie);
    }
  });
}

void TSINTEGRA::Reg60A(const QVariant& idReducao, const QString& inicio) {
  ExecutarSintegra("Reg60A", [&] {
    const QString onde = QStringLiteral("Registro 60A da redução ") + idReducao.toString();
    QSqlQuery q(fConector);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Seven-character totalizers keep one line each, with characters 4 to 7 as the code: "01T1800"
    // gives "1800". All others are summed by their first letter and marked grupo 1, so F1 and F2
    // become a single F. Both halves of the UNION filter by the reduction, hence the id bound
    // twice.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("SELECT SUBSTRING(t.codTotalizador, 4, 4) AS codigo, t.valor, 0 AS grupo, t.codTotalizador "
                       "AS ordem FROM totalizadores AS t JOIN reducoes AS r ON r.idReducao = t.idReducao WHERE "
                       "t.idReducao = ? AND CHAR_LENGTH(t.codTotalizador) = 7 UNION ALL SELECT "
                       "UPPER(LEFT(t.codTotalizador, 1)), SUM(t.valor), 1, UPPER(LEFT(t.codTotalizador, 1)) FROM "
                       "totalizadores AS t JOIN reducoes AS r ON r.idReducao = t.idReducao WHERE t.idReducao = ? AND "
                       "CHAR_LENGTH(t.codTotalizador) <> 7 GROUP BY UPPER(LEFT(t.codTotalizador, 1)) "
                       "ORDER BY grupo, ordem"),
        {idReducao, idReducao});
    while (q.next()) {
      QString codigo = TextoSintegra(q, "codigo");
      // Letters are translated only for the summed group; the four-character codes go out
      // unchanged. Totals under A and O are left out, and other letters, such as F, are padded
      // with blanks.
      if (q.value("grupo").toInt() == 1) {
        if (codigo == QLatin1String("A") || codigo == QLatin1String("O")) continue;
        if (codigo == QLatin1String("C")) codigo = QStringLiteral("CANC");
        else if (codigo == QLatin1String("D")) codigo = QStringLiteral("DESC");
      }
      Add(QStringLiteral("60A") + inicio + CampoX(codigo, 4) +
          CampoValor(MoedaSintegra(q, "valor"), 12, 2, onde + QStringLiteral(", totalizador ") + codigo) +
          QString(79, QLatin1Char(' ')));
    }
  });
}

void TSINTEGRA::Reg60D(const QDate& dia, const QString& serie, const QString& inicio) {
  ExecutarSintegra("Reg60D", [&] {
    const QString onde = QStringLiteral("Registro 60D do equipamento %1 em %2")
                             .arg(serie, dia.toString(QStringLiteral("dd/MM/yyyy")));
    QSqlQuery q(fConector);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Cancelled sales are summed apart from the others of the product.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("SELECT i.idProduto, (m.stMov = 'C' OR COALESCE(i.cancelado, 'N') <> 'N') AS emCancelamento, "
                       "MIN(i.codAliquota) AS codAliquota, SUM(i.qtde) AS qtde, SUM(i.subTotal) AS valor, "
                       "SUM(i.bcICMS) AS bcICMS, SUM(i.vICMS) AS vICMS FROM itens AS i JOIN movimentacao AS m ON "
                       "m.idMovimentacao = i.idMovimentacao WHERE m.tpNota = 'CF' AND m.stMov IN ('E', 'C') AND "
                       "m.dtMovimentacao = ? AND m.numFabricacao = ? GROUP BY i.idProduto, emCancelamento, "
                       "CASE WHEN m.stMov = 'C' OR COALESCE(i.cancelado, 'N') <> 'N' THEN '' ELSE i.codAliquota END "
                       "ORDER BY i.idProduto, emCancelamento, codAliquota"),
        {dia, serie});
    while (q.next()) {
      const QString produto = TextoSintegra(q, "idProduto");
      const QString aqui = onde + QStringLiteral(", produto ") + produto;
      const QString situacao = q.value("emCancelamento").toInt() != 0 ? QStringLiteral("CANC")
                                                                  : SituacaoItemCupom(TextoSintegra(q, "codAliquota"));
      Add(QStringLiteral("60D") + inicio + CampoX(produto, 14) +
          CampoValor(MoedaSintegra(q, "qtde"), 13, 3, aqui + QStringLiteral(", quantidade")) +
          CampoValor(MoedaSintegra(q, "valor"), 16, 2, aqui + QStringLiteral(", valor")) +
          CampoValor(MoedaSintegra(q, "bcICMS"), 16, 2, aqui + QStringLiteral(", base do ICMS")) +
          CampoX(situacao, 4) + CampoValor(MoedaSintegra(q, "vICMS"), 13, 2, aqui + QStringLiteral(", ICMS")) +
          QString(19, QLatin1Char(' ')));
    }
  });
}

void TSINTEGRA::Reg75() {
  ExecutarSintegra("Reg75", [this] {
    QSqlQuery q(fConector);
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A product's rates and ST base are those of its first movement of the period.
    ExecutarSQLPreparado(
        q,
        QStringLiteral("SELECT i.idProduto, p.ncm, p.nome, p.un, i.pICMS, i.pRedICMS, i.bcICMSST, i.qtde FROM itens "
                       "AS i JOIN movimentacao AS m ON m.idMovimentacao = i.idMovimentacao LEFT JOIN produtos AS p "
                       "ON p.idProduto = i.idProduto WHERE m.modoMov IN ('S', 'E') AND m.stMov IN ('E', 'C', 'R') "
                       "AND m.dtMovimentacao BETWEEN ? AND ? ORDER BY i.idProduto, m.dtMovimentacao, "
                       "i.idMovimentacaoItem"),
        {DataInicio, DataFim});
    const QString periodo = DataInicio.toString(kDiaSintegra) + DataFim.toString(kDiaSintegra);
    QString anterior;
    bool primeiro = true;
    while (q.next()) {
      const QString produto = TextoSintegra(q, "idProduto");
      // The flag is needed as well as the comparison: an empty product code on the first row would
      // equal the initial anterior and be skipped.
      if (!primeiro && produto == anterior) continue;
      primeiro = false;
      anterior = produto;
      const QString onde = QStringLiteral("Registro 75 do produto ") + produto;
      const Currency qtde = MoedaSintegra(q, "qtde");
      // The ST base is stated per unit: 120.00 over a quantity of 8 gives 15.00. A zero quantity
      // yields zero instead of a division by zero.
      const Currency baseST =
          qtde == Currency() ? Currency() : Currency::FromDoubleHalfEven(MoedaSintegra(q, "bcICMSST") / qtde);
      // Leading blanks are removed before the field is cut, so they do not use up part of the 53
      // characters.
      QString nome = TextoSintegra(q, "nome");
      while (!nome.isEmpty() && nome[0].isSpace()) nome.remove(0, 1);
      Add(QStringLiteral("75") + periodo + CampoX(produto, 14) + CampoX(TextoSintegra(q, "ncm"), 8) +
          CampoX(nome, 53) + CampoX(TextoSintegra(q, "un"), 6) + QStringLiteral("00000") +
          CampoValor(MoedaSintegra(q, "pICMS"), 4, 2, onde + QStringLiteral(", alíquota do ICMS")) +
          CampoValor(MoedaSintegra(q, "pRedICMS"), 5, 2, onde + QStringLiteral(", redução da base")) +
          CampoValor(baseST, 13, 2, onde + QStringLiteral(", base do ICMS ST")));
    }
  });
}

void TSINTEGRA::CalQuantidade() {
  ExecutarSintegra("CalQuantidade", [this] {
    fReg90.clear();
    // Two characters are enough to identify the type, so 60M, 60A and 60D lines add up under "60".
    for (const QString& l : fLinhas) AddReg90(l.left(2), 1);
    const auto tipos = std::int32_t(fReg90.size()) + 1;  // "99" too
    // Nine totals fit on a 90 line, and adding 8 before dividing rounds up: 5 types need (5 + 8) /
    // 9 = 1 line, 10 types need 2. Reg90 repeats this formula on the finished list, so both must
    // change together.
    const std::int32_t linhas90 = (tipos + 8) / 9;
    // The overall total includes the 10 and 11 lines and the 90 lines still to be written: 14
    // lines so far plus one 90 line give 15. Being added last, "99" is also printed last.
    AddReg90(QStringLiteral("99"), std::int32_t(fLinhas.size()) + linhas90);
  });
}

void TSINTEGRA::AddReg90(const QString& registro, std::int32_t quantidade) {
  ExecutarSintegra("AddReg90", [&] {
    // These types get no total of their own, though their lines still count in "99".
    if (registro == QLatin1String("10") || registro == QLatin1String("11") || registro == QLatin1String("90")) return;
    // The linear search keeps types in order of first appearance, which is the order in which
    // Reg90 prints them.
    for (TReg90& r : fReg90)
      if (r.Registro == registro) {
        r.Quantidade += quantidade;
        return;
      }
    fReg90.emplace_back(registro, quantidade);
  });
}

void TSINTEGRA::Reg90() {
  ExecutarSintegra("Reg90", [this] {
    const auto linhas90 = std::int32_t((fReg90.size() + 8) / 9);
    const QString cabeca = QStringLiteral("90") + CampoN(Empresa.CNPJ, 14, QStringLiteral("Registro 90, CNPJ")) +
                           CampoX(IEDaEmpresa(), 14);
    QString pares;
    for (std::size_t i = 0; i < fReg90.size(); ++i) {
      pares += CampoX(fReg90[i].Registro, 2) +
               CampoN(QString::number(fReg90[i].Quantidade), 8, QStringLiteral("Registro 90, total"));
      // A line is flushed at every ninth pair and at the last one. Five types give one line with
      // 50 characters of pairs, padded to 95. The list holds at least "99", so at least one 90
      // line is written.
      if ((i + 1) % 9 == 0 || i + 1 == fReg90.size()) {
        // The closing field is one character wide, and the remainder keeps the line count to a
        // single digit.
        Add(cabeca + CampoX(pares, 95) + QString::number(linhas90 % 10));
        pares.clear();
      }
    }
  });
}
