/*
 * Reads NF-e files into the component's list and writes a chosen note as a movement with its
 * items, referenced notes and, for a supplier's exit note, payables. CarregarPasta feeds
 * CarregarXML, which filters the notes and keeps fChaves and fSemAutorizacao in step with the
 * component's list. Suppliers are registered with CadastrarFornecedores, and codes listed by
 * ProdutosSemVinculo are linked, before the import, because Gravar refuses a line without a link.
 * ImportarNota takes a lock on the access key, sets a savepoint, calls Gravar and then commits or
 * undoes the note as one unit.
 */
#include "documents/UImportarNota.h"

#include "core/UConstantes.h"
#include "core/UBloqueioNomeado.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/ULivrosEscritos.h"
#include "core/UString.h"
#include "core/uClassErrors.h"
#include "core/uHelpers.h"
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "dfe/pcnConversao.h"
#include "documents/uBloCfop.h"
#include "documents/uBloNatOp.h"
#include "finance/accounts/UFinanceiro.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QDir>
#include <QtCore/QTimeZone>
#include <QtSql/QSqlQuery>

#include <utility>
#include <vector>

namespace {

// Setting the savepoint and rolling back to it both use this name, so the two statements in
// ImportarNota cannot drift apart.
const QString kPontoNota = QStringLiteral("importar_nota");
// How long a station waits for another importing the same key (seconds).
constexpr int kEsperaChave = 60;

QVariant Dinheiro(Currency v) { return TCurrencyHelper::ToSQL(v); }
// Qt binds a null QString as SQL NULL; turning it into a non-null text keeps NULL out of the text
// columns.
QVariant Texto(const QString& v) { return v.isNull() ? QStringLiteral("") : v; }

// The columns and values of one row, inserted with bound values.
class TLinhaSQL {
 public:
  // The column name is kept as a bare pointer, not copied, so pass a string literal or something
  // that outlives Inserir.
  void operator()(const char* coluna, QVariant valor) { fColunas.emplace_back(coluna, std::move(valor)); }
  // Names, markers and values are appended together, so the n-th value belongs to the n-th column.
  // The table and column names go into the statement as plain text and must come from the code;
  // the values are bound. With chaveGerada the key column comes first.
  void Inserir(QSqlDatabase conexao, const QString& tabela, const QString& chaveGerada = QString()) const {
    QStringList nomes, marcas;
    QVariantList valores;
    if (!chaveGerada.isEmpty()) {
      nomes << chaveGerada;
      // The key is taken before the statement that writes the row.
      marcas << QStringLiteral("?");
      valores << QVariant::fromValue<qlonglong>(ChaveDaReservaDe(conexao, tabela));
    }
    for (const auto& [c, v] : fColunas) {
      nomes << QString::fromLatin1(c);
      marcas << QStringLiteral("?");
      valores << v;
    }
    QSqlQuery q(conexao);
    ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(QStringLiteral(", ")),
                                                                               marcas.join(QStringLiteral(", "))),
                         valores);
  }

 private:
  std::vector<std::pair<const char*, QVariant>> fColunas;
};

// A supplier's link with its product.
struct TVinculo {
  QString Codigo;
  std::int64_t IdProduto = 0;
  // A link with no factor is read as 0, which makes the line's quantity zero, and Gravar then
  // refuses the note.
  double Fator = 0;
  QString Nome, Un, Tipo, CstIcms, CstPis, CstCofins, CstIpi, Anp, Codif;
};

// Loads the links of every person with this CNPJ in one query. The CNPJ is matched as the XML
// brings it, so pessoas must hold the same text. The order by link id matters: when two links have
// the same code, VinculoDoCodigo returns the older one.
std::vector<TVinculo> VinculosDoFornecedor(QSqlDatabase conexao, const QString& cnpj) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT fp.codFornecedor, fp.idProduto, COALESCE(fp.fatorConversao, 0), p.nome, p.un, "
                                      "g.tipo, p.cstICMSEnt, p.cstPISEnt, p.cstCOFINSEnt, p.cstIPIEnt, p.comb_cProdANP, "
                                      "p.comb_CODIF FROM fornecedor_produtos AS fp "
                                      "INNER JOIN produtos AS p ON (p.idProduto = fp.idProduto) "
                                      "LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto) "
                                      "WHERE fp.idPessoa IN (SELECT idPessoa FROM pessoas WHERE cpfCnpj = ?) "
                                      "ORDER BY fp.idFornecedorProduto"),
                       {cnpj});
  std::vector<TVinculo> r;
  while (q.next()) {
    TVinculo v;
    v.Codigo = q.value(0).toString();
    v.IdProduto = q.value(1).toLongLong();
    v.Fator = q.value(2).toDouble();
    v.Nome = q.value(3).toString();
    v.Un = q.value(4).toString();
    v.Tipo = q.value(5).toString();
    v.CstIcms = q.value(6).toString();
    v.CstPis = q.value(7).toString();
    v.CstCofins = q.value(8).toString();
    v.CstIpi = q.value(9).toString();
    v.Anp = q.value(10).toString();
    v.Codif = q.value(11).toString();
    r.push_back(std::move(v));
  }
  return r;
}

// The link of the code: the one of the same letters first, else one that
// differs only in letter case.
const TVinculo* VinculoDoCodigo(const std::vector<TVinculo>& vinculos, const QString& codigo) {
  // Two passes are needed: with links "UN-7" and "un-7" in that order, a single case-blind pass
  // would give "UN-7" for the code "un-7". The pointer returned points into the vector, which must
  // stay unchanged while it is used.
  for (const TVinculo& v : vinculos)
    if (v.Codigo == codigo) return &v;
  for (const TVinculo& v : vinculos)
    if (v.Codigo.compare(codigo, Qt::CaseInsensitive) == 0) return &v;
  return nullptr;
}

// The line's quantity in the company's unit (the supplier's quantity by the
// link's factor) as its column keeps it, to three decimals.
Currency QuantidadeDaLoja(const pcnNFe::TProd& p, const TVinculo& v) { return (p.qCom * v.Fator).RoundHalfAway(3); }

// A note line carries either a CSOSN or a CST. The CSOSN is taken as it is, and the CST gets a
// leading 0, so cst60 becomes "060".
QString CstIcmsDoXML(const pcnNFe::TICMS& icms) {
  if (icms.CSOSN != csosnVazio) return CSOSNIcmsToStr(icms.CSOSN);
  return QStringLiteral("0") + CSTIcmsToStr(icms.CST);
}

// "yymm" read as the first day of that month; invalid otherwise.
QDate PrimeiroDiaAAMM(const QString& aamm) {
  // "2607" gives 2026-07-01; "2613" fails on the month and "202607" on the length. The century is
  // fixed at 2000.
  if (aamm.size() != 4) return {};
  bool okA = false, okM = false;
  const int a = aamm.left(2).toInt(&okA), m = aamm.mid(2).toInt(&okM);
  if (!okA || !okM || m < 1 || m > 12) return {};
  return QDate(2000 + a, m, 1);
}

// An invalid date becomes a null that still has the date type, so the column is bound as NULL
// instead of a broken date.
QVariant Data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

QString SoDigitos(const QString& texto) { return ApenasNumeros(texto); }

}  // namespace

// A file without a protocol has status 0, which is not in this list, so such a note is not refused
// as denied; CarregarXML keeps it and marks it.
bool NotaDenegada(int cStat) { return cStat == 110 || cStat == 301 || cStat == 302 || cStat == 303; }

// Both CNPJs are reduced to digits, so "12.345.678/0001-95" equals "12345678000195". With no
// company CNPJ configured no note counts as own; without that test, an emitter with an empty CNPJ
// would match. The answer decides the nature, the CFOPs, the direction, the freight mode and the
// payables in Gravar.
bool NotaPropria(const TNFe& nfe) {
  const QString empresa = SoDigitos(Empresa.CNPJ);
  return !empresa.isEmpty() && SoDigitos(nfe.Emit.CNPJCPF) == empresa;
}

TImportarNota::TImportarNota(QSqlDatabase conector) : fConector(conector) {}

// One clock shared by every TImportarNota, returned by reference so that it can be replaced. While
// it is empty, Gravar uses the system's time.
std::function<QDateTime()>& TImportarNota::Relogio() {
  static std::function<QDateTime()> r;
  return r;
}

// Needs a connection without autocommit: with autocommit on, each statement would be committed by
// itself and the savepoint could undo nothing. A refusal comes back in r with its reason, and a
// failure is thrown. The undo goes back only to the savepoint, leaving the caller's earlier
// pending work as it was, while the COMMIT on success also commits that work, such as suppliers
// just added by CadastrarFornecedores.
TReturnBoolean TImportarNota::ImportarNota(const TNFe& nfe, const TEscolhasImportacao& escolhas) {
  TReturnBoolean r;
  fIdMovimentacao = 0;
  fAviso.clear();
  // The check of the key and the note's write are one step: another station
  // importing the same key waits here until this one has committed or
  // rolled back, and then finds it imported.
  const QString chave = SoDigitos(nfe.infNFe.ID);
  // The lock belongs to a local variable, so it is held past the COMMIT or the rollback. Giving it
  // up earlier would let another station check the key before this note can be seen.
  TBloqueioNomeado trava(fConector, QStringLiteral("chaveNFe"), chave, kEsperaChave,
                         QStringLiteral("A NFe %1 está sendo importada em outra estação. Aguarde e tente de novo.").arg(chave));
  ExecutarSQL(fConector, QStringLiteral("SAVEPOINT ") + kPontoNota, false);
  // Errors of the rollback itself are swallowed so that they do not replace the exception that
  // caused it.
  auto desfazer = [this] {
    try {
      ExecutarSQL(fConector, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPontoNota, false);
    } catch (...) {
      // A session that lost its savepoint has rolled back already.
    }
  };
  try {
    Gravar(nfe, escolhas, r);
  } catch (...) {
    desfazer();
    // Gravar may have set the id before it failed; left as it is, the caller would hold the id of
    // a movement that was rolled back.
    fIdMovimentacao = 0;
    fAviso.clear();
    throw;
  }
  if (r.HasError) {
    desfazer();
    fIdMovimentacao = 0;
    fAviso.clear();
    return r;
  }
  ExecutarSQL(fConector, QStringLiteral("COMMIT"), false);
  return r;
}

// A refusal only fills Mensage and returns; HasError is cleared at the very end. Some refusals,
// such as the one for the issue date, come after the nature or the CFOPs may have been written, so
// Gravar relies on ImportarNota to undo them and must not be run without it.
void TImportarNota::Gravar(const TNFe& nfe, const TEscolhasImportacao& escolhas, TReturnBoolean& r) {
  const bool propria = NotaPropria(nfe);
  const pcnNFe::TIde& ide = nfe.Ide;
  const QString cnpjEmitente = nfe.Emit.CNPJCPF;
  const QString chave = SoDigitos(nfe.infNFe.ID);

  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idAidf FROM aidfs WHERE especie = ? ORDER BY idAidf LIMIT 1"),
                       {QStringLiteral("NFE")});
  if (!q.next()) {
    r.Mensage = QStringLiteral("AIDF NFe não cadastrada.");
    return;
  }
  const int idAidf = q.value(0).toInt();

  // A locking read: what another station committed while this one waited
  // for the key is seen, whatever this transaction read before.
  ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE chaveNFe = ? LOCK IN SHARE MODE"),
                       {chave});
  if (q.next() && q.value(0).toLongLong() > 0) {
    r.Mensage = QStringLiteral("NFe já importada.");
    return;
  }

  // Every line needs its link and a quantity before anything is written.
  const std::vector<TVinculo> vinculos = VinculosDoFornecedor(fConector, cnpjEmitente);
  // Runs parallel to nfe.Det: entry i is the link of line i, used again when the items are
  // written. The pointers go into vinculos, which is const and lives to the end of the method.
  std::vector<const TVinculo*> vinculoDoItem;
  for (int i = 0; i < nfe.Det.Count(); ++i) {
    const pcnNFe::TProd& p = nfe.Det[i].Prod;
    const TVinculo* v = VinculoDoCodigo(vinculos, p.cProd);
    if (!v) {
      r.Mensage = QStringLiteral("O produto de código %1 do fornecedor não está vinculado a um produto da loja (NFe %2).")
                      .arg(p.cProd)
                      .arg(ide.nNF);
      return;
    }
    // The test is made on the rounded quantity: 0.0004 by a factor of 1 becomes 0.000 and is
    // refused. This also keeps the division for valUn further down from dividing by zero.
    if (QuantidadeDaLoja(p, *v) == Currency()) {
      r.Mensage = QStringLiteral("O produto de código %1 do fornecedor está com quantidade ou fator de conversão zero (NFe %2).")
                      .arg(p.cProd)
                      .arg(ide.nNF);
      return;
    }
    vinculoDoItem.push_back(v);
  }

  // The nature: an own note takes the one of its first CFOP (made from its
  // natOp when there is none) and links every CFOP of its lines to it.
  TNatOpBlo natOp(fConector);
  std::shared_ptr<TNatOpDto> natureza;
  if (propria) {
    const QString primeiro = nfe.Det.Count() > 0 ? nfe.Det[0].Prod.CFOP : QString();
    // Without a first CFOP an own note has nothing to find its nature by, so this throws instead
    // of returning a message; ImportarNota undoes and passes the exception on.
    if (primeiro.trimmed().isEmpty()) throw EParamError(QStringLiteral("Informe um CFOP."));
    natureza = natOp.SelectByCFOP(primeiro);
    if (!natureza || natureza->IdNatOp <= 0) {
      natOp.Clear();
      // natureza shares the business object's own record, so what is filled in here is what
      // natOp.Gravar saves, and the id is read from the same record afterwards.
      natureza = natOp.Registro();
      natureza->Descricao = ide.natOp;
      natureza->AlteraProduto = QStringLiteral("S");
      natureza->Tipo = ide.tpNF == tnSaida ? QStringLiteral("S") : QStringLiteral("E");
      natOp.Gravar();
    }
    TCfopBlo cfops(fConector);
    for (int i = 0; i < nfe.Det.Count(); ++i) {
      std::shared_ptr<TCfopDto> c = cfops.SelectByCFOP(nfe.Det[i].Prod.CFOP);
      // A CFOP that is not in the table is passed over, and one already linked to this nature is
      // not written again.
      if (c && c->IdNatOp != natureza->IdNatOp) {
        c->IdNatOp = natureza->IdNatOp;
        cfops.Gravar();
      }
    }
  } else {
    // For a received note the nature comes from the user's choice, since the supplier's CFOPs
    // describe the supplier's sale and not this company's purchase.
    natureza = natOp.SelectById(escolhas.IdNatOp);
    if (!natureza) {
      r.Mensage = QStringLiteral("Selecione a natureza de operação.");
      return;
    }
  }

  // The emitter as a person (registered by the screen beforehand).
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT p.idPessoa, p.cpfCnpj, p.rgIe, p.razaoSocial, p.codCidade, c.uf, c.cidade, "
                                      "p.bairro, p.logradouro, p.numero, p.complemento, p.cep, p.tel FROM pessoas AS p "
                                      "LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade) WHERE p.cpfCnpj = ? "
                                      "ORDER BY p.idPessoa LIMIT 1"),
                       {cnpjEmitente});
  const bool temPessoa = q.next();
  // Reads the current row of q at the moment it is called, so q must not run another query until
  // the movement's columns have been filled. Without a person the texts are empty and idPessoa is
  // 0.
  auto pessoa = [&](int coluna) { return temPessoa ? Texto(q.value(coluna).toString()) : QVariant(QStringLiteral("")); };
  const int idPessoa = temPessoa ? q.value(0).toInt() : 0;

  // Direction: an own note goes as issued; a received one the other way round.
  const bool saida = propria == (ide.tpNF == tnSaida);
  // The four cases: an own exit note is "S" and an own entry note "E"; a supplier's exit note is
  // "E" here, and a supplier's entry note is "S". The same flag picks the default stock place for
  // exits or entries.
  const QString modoMov = saida ? QStringLiteral("S") : QStringLiteral("E");
  const int idEstoque = TStrHelper::ToIntegerDef(
      GetConfig(QStringLiteral("InfoGeral"), saida ? QStringLiteral("EstoquePadraoSaida") : QStringLiteral("EstoquePadraoEnt"),
                QStringLiteral("0"), fConector)
          .toString()
          .trimmed());

  // A date in 1900 or before counts as no exit date, so its time of day is not used for hrSaida.
  const bool temSaida = ide.dSaiEnt.isValid() && ide.dSaiEnt.date().year() > 1900;
  // The goods enter on the day they are entered, whatever the supplier's
  // dates: the entry belongs to this month's books, not to a month that may
  // have been filed already.
  const QDateTime agora = Relogio() ? Relogio()() : QDateTime::currentDateTime();
  const QDate dtMov = agora.date();
  // The issue is compared on the station's clock: 00:20 -02:00 on the 1st
  // is 23:20 of the 31st in São Paulo, not a note from tomorrow.
  const QDate emitidaEm = ide.dEmi.isValid() ? ide.dEmi.toTimeZone(agora.timeZone()).date() : QDate();
  // A note issued on a later day than the station's today is refused, since the movement would be
  // dated before its own issue. A later hour on the same day passes, because just the dates are
  // compared. A note without a valid issue date skips the check.
  if (emitidaEm.isValid() && emitidaEm > dtMov) {
    r.Mensage = QStringLiteral("A NFe %1 foi emitida em %2, depois de hoje (%3): confira a data deste computador.")
                    .arg(ide.nNF)
                    .arg(emitidaEm.toString(QStringLiteral("dd/MM/yyyy")), dtMov.toString(QStringLiteral("dd/MM/yyyy")));
    return;
  }
  // The exit time: the separate tag of the earliest layout, else the time of dhSaiEnt.
  const QTime hrSaida = ide.hSaiEnt.isValid() && ide.hSaiEnt.time() != QTime(0, 0) ? ide.hSaiEnt.time()
                        : temSaida                                                  ? ide.dSaiEnt.time()
                                                                                    : QTime(0, 0);

  // The id is taken before the row is written because the items, the referenced notes and the
  // payables all point to it.
  fIdMovimentacao = SQLGetNextId(fConector, {QStringLiteral("FROM movimentacao")});
  const pcnNFe::TICMSTot& t = nfe.Total.ICMSTot;
  TLinhaSQL m;
  m("idMovimentacao", qlonglong(fIdMovimentacao));
  m("stMov", QStringLiteral("M"));
  m("modoMov", modoMov);
  m("tpNota", QStringLiteral("NFe"));
  m("numNF", ide.nNF);
  m("docProprio", propria ? QStringLiteral("S") : QStringLiteral("N"));
  m("especie", QStringLiteral("NFE"));
  m("idAidf", idAidf);
  m("aidf", QStringLiteral("NFE"));
  m("idOperador", IdOperadorLogado.toInt());
  m("idPessoa", idPessoa);
  m("idNatOp", natureza->IdNatOp);
  m("chaveNFe", chave);
  m("dtMovimentacao", Data(dtMov));
  m("hrMovimentacao", agora.time());
  m("dtEmissao", Data(ide.dEmi.date()));
  m("hrEmissao", hrSaida);
  m("serie", QString::number(ide.serie));
  m("finNFe", FinNFeToStr(ide.finNFe).toInt());
  m("cpfCnpj", pessoa(1));
  m("rgIe", pessoa(2));
  // The name is cut to 50 characters, so it cannot go through the pessoa lambda like the other
  // texts.
  m("nomePessoa", temPessoa ? QVariant(q.value(3).toString().left(50)) : QVariant(QStringLiteral("")));
  m("codcidade", pessoa(4));
  m("uf", pessoa(5));
  m("cidade", pessoa(6));
  m("bairro", pessoa(7));
  m("logradouro", pessoa(8));
  m("numero", pessoa(9));
  m("complemento", pessoa(10));
  m("cep", pessoa(11));
  m("telefone", pessoa(12));
  m("totalBruto", Dinheiro(t.vProd));
  m("valDesconto", Dinheiro(t.vDesc));
  m("totalLiquido", Dinheiro(t.vNF));
  m("valOutrasDespesas", Dinheiro(t.vOutro));
  m("valFrete", Dinheiro(t.vFrete));
  m("valSeguro", Dinheiro(t.vSeg));
  m("bcICMS", Dinheiro(t.vBC));
  m("valICMS", Dinheiro(t.vICMS));
  m("bcICMSST", Dinheiro(t.vBCST));
  m("valICMSST", Dinheiro(t.vST));
  m("valFCP", Dinheiro(t.vFCP));
  m("valFCPST", Dinheiro(t.vFCPST));
  m("valFCPSTRet", Dinheiro(t.vFCPSTRet));
  m("valPIS", Dinheiro(t.vPIS));
  m("valCOFINS", Dinheiro(t.vCOFINS));
  m("valIPI", Dinheiro(t.vIPI));
  // A received note gets 9 whatever freight mode the supplier wrote; the XML's mode is kept for
  // own notes.
  m("modFrete", propria ? modFreteToStr(nfe.Transp.modFrete).toInt() : 9);
  // Just the first volume group goes into the movement, and further groups are not added up. With
  // no group these columns are left out of the INSERT.
  if (nfe.Transp.Vol.Count() > 0) {
    const pcnNFe::TVolCollectionItem& v = nfe.Transp.Vol[0];
    m("qtdeVolumes", v.qVol);
    m("especieVolumes", Texto(v.esp));
    m("marcaVolumes", Texto(v.marca));
    m("pesoL", Dinheiro(v.pesoL));
    m("pesoB", Dinheiro(v.pesoB));
    m("numeracaoVolumes", Texto(v.nVol));
  }
  m("infAdFisco", Texto(nfe.InfAdic.infAdFisco));
  m("infCpl", Texto(nfe.InfAdic.infCpl));
  m.Inserir(fConector, QStringLiteral("movimentacao"));

  // With "N" the item's tax codes come from the XML; with any other choice they come from the
  // entry columns of the linked product. The bases, rates and values are the note's in both cases.
  const bool cstsDoXML = escolhas.ImpCadastro == QLatin1String("N");
  for (int i = 0; i < nfe.Det.Count(); ++i) {
    const pcnNFe::TDetCollectionItem& d = nfe.Det[i];
    const pcnNFe::TProd& p = d.Prod;
    const pcnNFe::TICMS& icms = d.Imposto.ICMS;
    const TVinculo& v = *vinculoDoItem[std::size_t(i)];
    // The unit value is worked from the quantity as stored, to the four
    // decimals of its column; the line's total is the note's, as it came.
    const Currency qtde = QuantidadeDaLoja(p, v);
    TLinhaSQL it;
    it("idMovimentacao", qlonglong(fIdMovimentacao));
    // The item number is the line's position in the note, counted from 1, and not the nItem of the
    // XML.
    it("idItem", i + 1);
    it("idProduto", qlonglong(v.IdProduto));
    it("idEstoque", idEstoque);
    it("tipo", Texto(v.Tipo));
    it("qtde", Dinheiro(qtde));
    // The supplier's CFOP is not stored for a received note: a line sent with 6102 is saved with
    // the one chosen on the screen, such as 1102.
    it("codCfop", propria ? Texto(p.CFOP) : Texto(escolhas.CodCfop));
    // Two boxes for 120.00 with a factor of 12 give 24 units at 5.0000. For 3 pieces at 10.00 it
    // gives 3.3333, which times 3 is 9.9999; that is why subTotal is taken from the note and not
    // worked out from the unit value.
    it("valUn", Dinheiro(Currency::FromDoubleABNT(p.vProd / qtde, 4)));
    it("subTotal", Dinheiro(p.vProd));
    it("valFrete", Dinheiro(p.vFrete));
    it("valSeguro", Dinheiro(p.vSeg));
    it("valDesconto", Dinheiro(p.vDesc));
    it("valOutrasDespesas", Dinheiro(p.vOutro));
    it("infAdicionais", Texto(d.infAdProd));
    it("orig", OrigemMercadoriaToStr(icms.orig).toInt());
    it("pRedICMS", Dinheiro(icms.pRedBC));
    it("bcICMS", Dinheiro(icms.vBC));
    it("pICMS", Dinheiro(icms.pICMS));
    it("vICMS", Dinheiro(icms.vICMS));
    it("pAgrICMSST", Dinheiro(icms.pMVAST));
    it("pRedICMSST", Dinheiro(icms.pRedBCST));
    it("bcICMSST", Dinheiro(icms.vBCST));
    it("pICMSST", Dinheiro(icms.pICMSST));
    it("vICMSST", Dinheiro(icms.vICMSST));
    it("bcFCP", Dinheiro(icms.vBCFCP));
    it("pFCP", Dinheiro(icms.pFCP));
    it("vFCP", Dinheiro(icms.vFCP));
    it("bcFCPST", Dinheiro(icms.vBCFCPST));
    it("pFCPST", Dinheiro(icms.pFCPST));
    it("vFCPST", Dinheiro(icms.vFCPST));
    it("bcFCPSTRet", Dinheiro(icms.vBCFCPSTRet));
    it("vFCPSTRet", Dinheiro(icms.vFCPSTRet));
    // When the note gives no rate, it is worked out from value and base: 2.00 withheld on 100.00
    // gives 2.00 %. With no base either, the column is left out, which also avoids a division by
    // zero.
    if (icms.pFCPSTRet > Currency())
      it("pFCPSTRet", Dinheiro(icms.pFCPSTRet));
    else if (icms.vBCFCPSTRet > Currency())
      it("pFCPSTRet", Dinheiro(Currency::FromDoubleABNT(icms.vFCPSTRet / icms.vBCFCPSTRet * 100.0, 2)));
    it("bcPIS", Dinheiro(d.Imposto.PIS.vBC));
    it("pPIS", Dinheiro(d.Imposto.PIS.pPIS));
    it("vPIS", Dinheiro(d.Imposto.PIS.vPIS));
    it("bcCOFINS", Dinheiro(d.Imposto.COFINS.vBC));
    it("pCOFINS", Dinheiro(d.Imposto.COFINS.pCOFINS));
    it("vCOFINS", Dinheiro(d.Imposto.COFINS.vCOFINS));
    it("bcIPI", Dinheiro(d.Imposto.IPI.vBC));
    it("pIPI", Dinheiro(d.Imposto.IPI.pIPI));
    it("vIPI", Dinheiro(d.Imposto.IPI.vIPI));
    it("cstICMS", cstsDoXML ? CstIcmsDoXML(icms) : Texto(v.CstIcms));
    it("cstPIS", cstsDoXML ? CstPisToStr(d.Imposto.PIS.CST) : Texto(v.CstPis));
    it("cstCOFINS", cstsDoXML ? CstCofinsToStr(d.Imposto.COFINS.CST) : Texto(v.CstCofins));
    it("cstIPI", cstsDoXML ? CstIpiToStr(d.Imposto.IPI.CST) : Texto(v.CstIpi));
    it("comb_cProdANP", Texto(v.Anp));
    it("comb_CODIF", Texto(v.Codif));
    it.Inserir(fConector, QStringLiteral("itens"), QStringLiteral("idMovimentacaoItem"));
  }

  for (int i = 0; i < ide.NFref.Count(); ++i) {
    const pcnNFe::TNFrefCollectionItem& ref = ide.NFref[i];
    TLinhaSQL n;
    n("idMovimentacao", qlonglong(fIdMovimentacao));
    // The kind of reference is found by what is filled in: an access key gives type 1, an ECF
    // number of 1 or more gives type 3, and whatever is left is type 2. The key is tested first,
    // so it wins if other fields are filled too.
    if (!ref.refNFe.trimmed().isEmpty()) {
      n("tipo", 1);
      n("refNFe", ref.refNFe.trimmed());
    } else if (TStrHelper::ToIntegerDef(ref.RefECF.nECF.trimmed()) < 1) {
      n("tipo", 2);
      n("cUF", ref.RefNF.cUF);
      n("dtEmissao", Data(PrimeiroDiaAAMM(ref.RefNF.AAMM)));
      n("CNPJ", Texto(ref.RefNF.CNPJ));
      n("modelo", 1);
      n("serie", ref.RefNF.serie);
      n("nNF", ref.RefNF.nNF);
    } else {
      n("tipo", 3);
      n("modelo", 59);
      n("nECF", TStrHelper::ToIntegerDef(ref.RefECF.nECF.trimmed()));
      n("nCOO", TStrHelper::ToIntegerDef(ref.RefECF.nCOO.trimmed()));
    }
    n.Inserir(fConector, QStringLiteral("notas_referenciadas"));
  }

  // A supplier's exit note becomes the payables of its instalments.
  if (!propria && ide.tpNF == tnSaida && nfe.Cobr.Dup.Count() > 0 && escolhas.IdCaixa > 0 &&
      !escolhas.CodTipoPg.isEmpty() && !escolhas.CodContasCaixa.isEmpty()) {
    // Without instalments, or with the till, payment type or account missing from the choices, no
    // payable is made and the note is still imported. One object serves the whole series: the
    // fields set here stay the same, and the loop changes the number, due date and value.
    // Instalments of 80.00 and 50.00 become parcels 1 and 2 of 2.
    TLancamento l(fConector);
    l.Origem = TTipoOrigem::toMovimentacao;
    l.Tipo = TTipoConta::tcDebito;
    l.IdOrigem = fIdMovimentacao;
    l.IdPessoa = idPessoa;
    l.IdOperador = IdOperadorLogado.toInt();
    l.IdCaixa = escolhas.IdCaixa;
    l.CodContasCaixa = escolhas.CodContasCaixa;
    l.CodTipoPg = escolhas.CodTipoPg;
    l.QtdeParcelas = nfe.Cobr.Dup.Count();
    l.Historico = QStringLiteral("NFe: ") + QString::number(ide.nNF);
    for (int i = 0; i < nfe.Cobr.Dup.Count(); ++i) {
      const pcnNFe::TDupCollectionItem& dup = nfe.Cobr.Dup[i];
      l.Parcela = i + 1;
      l.DtVencimento = dup.dVenc.date();
      l.Valor = dup.vDup;
      // Throwing makes ImportarNota undo the movement, its items and the parcels already made, so
      // a note is not left with part of its payables.
      if (!l.Lancar(TStatusConta::scAberto, false))
        throw Exception(QStringLiteral("Não foi possível lançar a parcela %1 da NFe %2.").arg(i + 1).arg(ide.nNF));
    }
  }
  // The month's files already written lack this note: the user is told, so
  // that they are written again before (or after) they are filed.
  const QStringList escritos = LivrosEscritos::EscritosNoDia(fConector, dtMov);
  if (!escritos.isEmpty())
    fAviso = QStringLiteral("A NFe %1 entrou no estoque em %2, e estes livros desse mês já foram gerados: %3. "
                            "Gere-os de novo para que tragam esta nota.")
                 .arg(ide.nNF)
                 .arg(dtMov.toString(QStringLiteral("dd/MM/yyyy")), escritos.join(QStringLiteral(", ")));
  // Success is declared here alone; each earlier return leaves r as it was constructed, with the
  // reason in Mensage.
  r.HasError = false;
  r.Value = true;
}

// ---- Loading and matching ----

TNotasImportacao::TNotasImportacao(QSqlDatabase conector, TVOZaNFe& componente)
    : fConector(conector), fComponente(componente) {}

// The component's notes and the two lists that follow their index are emptied together; clearing
// one alone would tie keys and marks to the wrong notes.
void TNotasImportacao::Limpar() {
  fComponente.NotasFiscais().Clear();
  fChaves.clear();
  fSemAutorizacao.clear();
  fMensagens.clear();
}

int TNotasImportacao::Count() const { return fComponente.NotasFiscais().Count(); }

const TNFe& TNotasImportacao::Nota(int indice) const { return fComponente.NotasFiscais().Items(indice).NFe(); }

void TNotasImportacao::CarregarPasta(const QString& pasta) {
  Limpar();
  QStringList nomes;
  ListarArquivos(pasta, QStringLiteral("xml"), nomes);
  // Sorting by name makes the order of the notes, and so their indices, independent of the order
  // in which the folder is listed.
  nomes.sort();
  for (const QString& nome : nomes) {
    const QString arquivo = QFileInfo(nome).fileName();
    // Files whose name does not begin with a valid 44-digit key are passed over without a message.
    // Calling CarregarXML directly makes no such demand on the name.
    if (!ChaveAcessoValida(arquivo.left(44))) continue;
    // The result is not looked at, so one refused file does not stop the others; the reasons for
    // signature and denial refusals stay in fMensagens.
    CarregarXML(QDir(pasta).filePath(arquivo));
  }
}

namespace {

// The note's model keeps the wall clock without its offset; the
// offset of the note's own text goes back on it, so that the import
// compares the issue on the station's clock (00:20 -02:00 is 23:20 of the
// day before in São Paulo).
void ComFusoDaEmissao(NotaFiscal& n) {
  QDateTime& emissao = n.NFe().Ide.dEmi;
  // The offset is read from the original text because the model has lost it. It is put back only
  // if the text states one and its date and time equal the model's, so the wall clock itself does
  // not change.
  const QString texto = LerTagXML(LerTagXML(n.XMLOriginal(), QStringLiteral("ide")), QStringLiteral("dhEmi")).trimmed();
  const QDateTime lida = QDateTime::fromString(texto, Qt::ISODate);
  if (lida.isValid() && lida.timeSpec() != Qt::LocalTime && lida.date() == emissao.date() &&
      lida.time() == emissao.time())
    emissao = lida;
}

}  // namespace

TReturnBoolean TNotasImportacao::CarregarXML(const QString& arquivo) {
  TReturnBoolean r;
  TNotasFiscais& notas = fComponente.NotasFiscais();
  // Notes from this index on came from this file. A failed load removes what it had added down to
  // this count, leaving earlier notes alone.
  const int antes = notas.Count();
  try {
    notas.LoadFromFile(arquivo, false);
  } catch (const std::exception& e) {
    while (notas.Count() > antes) notas.Delete(notas.Count() - 1);
    r.Mensage = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é uma NFe");
    return r;
  }
  // A file can load without an exception and still contain no note, so this is reported as the
  // same error.
  if (notas.Count() == antes) {
    r.Mensage = QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" não é uma NFe");
    return r;
  }
  const QString cnpjEmpresa = SoDigitos(Empresa.CNPJ);
  r.HasError = false;
  r.Value = true;
  // Each note the file added is kept or removed again, so that the list and
  // the component's notes stay in step.
  for (int i = antes; i < notas.Count();) {
    NotaFiscal& n = notas.Items(i);
    const TNFe& nfe = n.NFe();
    QString motivo;
    if (!n.VerificarAssinatura()) {
      motivo = QStringLiteral("A assinatura da NFe %1 do arquivo %2 não confere: a nota foi deixada de fora.")
                   .arg(nfe.Ide.nNF)
                   .arg(arquivo);
    } else {
      // The signer must be the emitter itself (the root of its CNPJ).
      const QString assinante = SoDigitos(fComponente.SSL().SSLXmlSignClass().DadosAssinante.CNPJ);
      // Just the first 8 digits are compared, so a branch's note signed with the head office's
      // certificate is accepted. The signer's data must be read right after VerificarAssinatura,
      // while it still belongs to this note.
      const QString emitente = SoDigitos(nfe.Emit.CNPJCPF);
      if (assinante.left(8) != emitente.left(8) || emitente.isEmpty())
        motivo = QStringLiteral("A NFe %1 do arquivo %2 não foi assinada pelo certificado do emitente: a nota foi "
                                "deixada de fora.")
                     .arg(nfe.Ide.nNF)
                     .arg(arquivo);
    }
    // The authority's answer the file carries: a denied note is refused; a
    // note without the authorisation of its own key stays, marked.
    const auto& protocolo = nfe.procNFe;
    const QString chaveNota = SoDigitos(nfe.infNFe.ID);
    if (motivo.isEmpty() && NotaDenegada(protocolo.cStat))
      motivo = QStringLiteral("A NFe %1 do arquivo %2 teve o uso denegado pela SEFAZ (%3 - %4): uma nota denegada não "
                              "pode ser importada.")
                   .arg(nfe.Ide.nNF)
                   .arg(arquivo)
                   .arg(protocolo.cStat)
                   .arg(protocolo.xMotivo);
    // The reason was built before the delete because nfe refers to the note being removed. If a
    // file holds several notes, r keeps the last reason and fMensagens keeps them all, while the
    // file's good notes stay loaded even though r reports an error.
    if (!motivo.isEmpty()) {
      fMensagens << motivo;
      r.HasError = true;
      r.Value = false;
      r.Mensage = motivo;
      notas.Delete(i);
      // The index is not advanced after a delete, since the next note has moved into this place.
      continue;
    }
    const QString chave = SoDigitos(nfe.infNFe.ID);
    QSqlQuery q(fConector);
    ExecutarSQLPreparado(q, QStringLiteral("SELECT COUNT(*) FROM movimentacao WHERE chaveNFe = ?"), {chave});
    const bool importada = q.next() && q.value(0).toLongLong() > 0;
    // Without a company CNPJ no note can belong to the company, so the list stays empty.
    const bool daEmpresa = !cnpjEmpresa.isEmpty() &&
                           (SoDigitos(nfe.Emit.CNPJCPF) == cnpjEmpresa || SoDigitos(nfe.Dest.CNPJCPF) == cnpjEmpresa);
    // These notes leave the list without a message and r still reports success. The check for an
    // imported key only tidies the list; the one that counts is repeated under the lock in Gravar.
    if (importada || !daEmpresa) {
      notas.Delete(i);
      continue;
    }
    ComFusoDaEmissao(n);
    fChaves << n.NumID();
    // The protocol authorises this text only when it names its key and
    // carries the digest of its signature.
    const QString digestNota = nfe.signature.DigestValue.trimmed();
    // True marks a note that lacks a valid authorisation. A file saved without a protocol is
    // marked, and so is one with status 100 whose chNFe or digVal belongs to another note. The
    // mark is added together with the key so that both lists keep the note's index.
    fSemAutorizacao << !((protocolo.cStat == 100 || protocolo.cStat == 150) && !protocolo.nProt.trimmed().isEmpty() &&
                         SoDigitos(protocolo.chNFe) == chaveNota && !digestNota.isEmpty() &&
                         protocolo.digVal.trimmed() == digestNota);
    ++i;
  }
  return r;
}

// Adds the emitters that are not yet in pessoas. Two notes of the same new supplier give one
// person, because the second search sees the row just inserted on this connection. Nothing is
// committed here; the rows wait for the caller's commit or the next successful import.
void TNotasImportacao::CadastrarFornecedores(const QList<int>& indices) {
  QSqlQuery busca(fConector);
  for (int indice : indices) {
    const pcnNFe::TEmit& e = Nota(indice).Emit;
    ExecutarSQLPreparado(busca, QStringLiteral("SELECT COUNT(*) FROM pessoas WHERE cpfCnpj = ?"), {e.CNPJCPF});
    if (busca.next() && busca.value(0).toLongLong() > 0) continue;
    const pcnNFe::TEnderecoNFe& a = e.EnderEmit;
    // Texts are cut to their columns; the postal code keeps its eight digits.
    TLinhaSQL p;
    p("tpFornecedor", QStringLiteral("S"));
    p("tipo", QStringLiteral("J"));
    p("razaoSocial", e.xNome.left(45));
    p("nomeFantasia", e.xNome.left(45));
    p("cpfCnpj", e.CNPJCPF.left(18));
    p("rgIe", Texto(e.IE.left(20)));
    p("im", Texto(e.IM.left(15)));
    // The city only when the table knows it (the column refers to cidades).
    ExecutarSQLPreparado(busca, QStringLiteral("SELECT COUNT(*) FROM cidades WHERE codCidade = ?"), {QString::number(a.cMun)});
    // When the city is unknown the column is left out of the INSERT, so the supplier is still
    // registered, just without a city.
    if (busca.next() && busca.value(0).toLongLong() > 0) p("codCidade", QString::number(a.cMun));
    p("bairro", Texto(a.xBairro.left(30)));
    p("logradouro", Texto(a.xLgr.left(40)));
    p("numero", Texto(a.nro.left(5)));
    p("complemento", Texto(a.xCpl.left(100)));
    // The XML's postal code is held as a number and loses its leading zeros: 1001000 is written as
    // "01001000".
    p("cep", a.CEP > 0 ? QVariant(QStringLiteral("%1").arg(a.CEP, 8, 10, QLatin1Char('0'))) : QVariant(QStringLiteral("")));
    p("tel", Texto(a.fone.left(13)));
    p.Inserir(fConector, QStringLiteral("pessoas"), QStringLiteral("idPessoa"));
  }
}

// Lists the codes in the chosen notes that have no link yet, once for each supplier and code, with
// the data of the first note that has them. An emitter not yet registered gives idFornecedor 0, so
// run CadastrarFornecedores first.
TListaFornecedorProduto TNotasImportacao::ProdutosSemVinculo(const QList<int>& indices) {
  TListaFornecedorProduto lista;
  QSqlQuery q(fConector);
  for (int indice : indices) {
    const TNFe& nfe = Nota(indice);
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT p.idPessoa, p.razaoSocial, fp.codFornecedor FROM pessoas AS p "
                                        "LEFT JOIN fornecedor_produtos AS fp ON (fp.idPessoa = p.idPessoa) "
                                        "WHERE p.cpfCnpj = ? ORDER BY p.idPessoa"),
                         {nfe.Emit.CNPJCPF});
    std::int32_t idPessoa = 0;
    QString razao;
    QStringList codigos;
    bool primeira = true;
    while (q.next()) {
      // The first row gives the supplier, the lowest id if several persons have the CNPJ, while
      // the codes are gathered from all of them, as VinculosDoFornecedor does.
      if (primeira) {
        idPessoa = q.value(0).toInt();
        razao = q.value(1).toString();
        primeira = false;
      }
      // The LEFT JOIN returns one row with a null code for a supplier without links; it still
      // gives the id and the name but adds no code.
      if (!q.value(2).isNull()) codigos << q.value(2).toString();
    }
    for (int i = 0; i < nfe.Det.Count(); ++i) {
      const pcnNFe::TProd& p = nfe.Det[i].Prod;
      // Here the letters must match exactly, so "UN-7" is listed even when a link for "un-7"
      // exists.
      if (codigos.contains(p.cProd, Qt::CaseSensitive)) continue;
      bool pendente = false;
      for (const auto& f : lista)
        if (f->idFornecedor == idPessoa && f->Codigo == p.cProd) pendente = true;
      if (pendente) continue;
      auto f = std::make_unique<TFornecedorProduto>();
      f->NumNF = nfe.Ide.nNF;
      f->idFornecedor = idPessoa;
      f->NomeFornecedor = razao;
      f->Codigo = p.cProd;
      f->Descricao = p.xProd;
      f->Un = p.uTrib;
      f->Ncm = p.NCM;
      // The cost is per unit of the supplier, before any conversion factor: 120.00 for 2 boxes
      // gives 60.0000. A zero quantity gives zero instead of a division by zero.
      f->ValCompra = p.qCom == Currency() ? Currency() : Currency::FromDoubleABNT(p.vProd / p.qCom, 4);
      // "SEM GTIN" is the layout's text for an item without a barcode and must not be saved as if
      // it were one.
      f->CodBarras = p.cEAN == QLatin1String("SEM GTIN") ? QString() : p.cEAN;
      lista.push_back(std::move(f));
    }
  }
  return lista;
}
