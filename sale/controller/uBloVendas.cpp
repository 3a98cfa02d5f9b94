/*
 * Moves a counter sale between the record and the database and ends or reopens the deliveries that
 * depend on it. Gravar writes the sale row first, since that is where a save by another station
 * shows, and only then deletes, numbers and writes the lines. SelectVenda fills the same record
 * and leaves the save marks that the next Gravar checks the row against. Clear drops those marks
 * and makes the next Gravar an insert. Cancelling changes the sale's status and then its pending
 * deliveries, and the reopening function recognises those deliveries by the reason text the cancel
 * wrote.
 */
#include "sale/controller/uBloVendas.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UNomeClasse.h"
#include "core/UQuery.h"
#include "core/uClassErrors.h"
#include "core/uSysErrors.h"
#include "sale/records/ParametrosSQL.h"
#include "sale/records/uBloPlanoVendas.h"

#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlQuery>
#include <QtCore/QSet>
#include <QtCore/QSysInfo>

#include <typeinfo>

namespace {

using ParametrosSQL::Data;
using ParametrosSQL::Hora;
using ParametrosSQL::Inteiro;
using ParametrosSQL::Parametro;
using ParametrosSQL::Texto;
using ParametrosSQL::Valor;

// The columns of a sale line, in statement order.
const QString kColunasItem = QStringLiteral(
    "alturaM2 = :alturaM2, cancelado = :cancelado, cstICMS = :cstICMS, custoUn = :custoUn,\n"
    "  dtInclusao = :dtInclusao, idEstoque = :idEstoque, idItem = :idItem, idProduto = :idProduto,\n"
    "  idTabelaPreco = :idTabelaPreco, idVenda = :idVenda, larguraM2 = :larguraM2, nome = :nome,\n"
    "  obs = :obs, pAcrescimo = :pAcrescimo, pDesconto = :pDesconto, pICMS = :pICMS,\n"
    "  pesoBruto = :pesoBruto, pesoLiquido = :pesoLiquido, qtde = :qtde, qtdeM2 = :qtdeM2,\n"
    "  tipo = :tipo, un = :un, vAcrescimo = :vAcrescimo, vAquisicao = :vAquisicao,\n"
    "  vComissao3 = :vComissao3, vDesconto = :vDesconto, vSubTotal = :vSubTotal, vTotal = :vTotal,\n"
    "  valUn = :valUn, pComissaoGrupoProdutos = :pComissaoGrupoProdutos,\n"
    "  pComissaoTabelaPreco = :pComissaoTabelaPreco, idVendedor = :idVendedor,\n"
    "  pComissaoVendedor = :pComissaoVendedor");

// The columns of the sale row, in statement order.
const QString kColunasVenda = QStringLiteral(
    "chassiVeiculo = :chassiVeiculo, comissao = :comissao, cpfCnpj = :cpfCnpj, custoVenda = :custoVenda,\n"
    "  dtVenda = :dtVenda, entrada = :entrada, frete = :frete, hrVenda = :hrVenda, idCliente = :idCliente,\n"
    "  idOrdemServico = :idOrdemServico, idPessoaRT = :idPessoaRT, idPlanoVenda = :idPlanoVenda,\n"
    "  idVenda = :idVenda, idVendedor = :idVendedor, intervalo = :intervalo, nomeRT = :nomeRT, obs = :obs,\n"
    "  pAcrescimo = :pAcrescimo, pDesconto = :pDesconto, pJuros = :pJuros, pRT = :pRT,\n"
    "  pesoBruto = :pesoBruto, pesoLiquido = :pesoLiquido, placaVeiculo = :placaVeiculo,\n"
    "  qtdeParcelas = :qtdeParcelas, razaoSocial = :razaoSocial, status = :status, subtotal = :subtotal,\n"
    "  tipoFrete = :tipoFrete, vAcrescimo = :vAcrescimo, vDesconto = :vDesconto, vEntrada = :vEntrada,\n"
    "  vParcela = :vParcela, vJuros = :vJuros, vRT = :vRT, vTotal = :vTotal, tipo = :tipo");

// Customer, seller and plan ids are bound only when above 0, and the customer's name and document
// only when there is a customer. Skipping a binding is enough because Gravar builds a new
// statement for each save, so no value of an earlier sale can linger. A column added to
// kColunasVenda needs its binding here, and a line in SelectVenda if it is to be read back.
void LigarVenda(TQuery& q, const TVendaDto& v) {
  const TPessoaDto* cliente = v.Cliente;
  Texto(q, "chassiVeiculo", v.ChassiVeiculo);
  Valor(q, "comissao", v.Comissao);
  if (cliente) Texto(q, "cpfCnpj", cliente->Cpfcnpj());
  Valor(q, "custoVenda", v.GetCustoVenda());
  Data(q, "dtVenda", v.DtVenda);
  Texto(q, "entrada", v.Entrada);
  Valor(q, "frete", v.Frete);
  Hora(q, "hrVenda", v.HrVenda);
  if (cliente && cliente->Idpessoa() > 0) Inteiro(q, "idCliente", cliente->Idpessoa());
  Inteiro(q, "idOrdemServico", v.IdOrdemServico);
  Inteiro(q, "idPessoaRT", v.IdPessoaRT);
  if (v.PlanoVenda && v.PlanoVenda->IdPlanoVenda > 0) Inteiro(q, "idPlanoVenda", v.PlanoVenda->IdPlanoVenda);
  Inteiro(q, "idVenda", v.IdVenda);
  if (v.Vendedor && v.Vendedor->Idpessoa() > 0) Inteiro(q, "idVendedor", v.Vendedor->Idpessoa());
  Texto(q, "intervalo", v.Intervalo);
  Texto(q, "nomeRT", v.NomeRT);
  Texto(q, "obs", v.Obs);
  Valor(q, "pAcrescimo", v.GetPAcrescimoTotal());
  Valor(q, "pDesconto", v.GetPDescontoTotal());
  Valor(q, "pJuros", v.PJuros);
  Valor(q, "pRT", v.PRT);
  Valor(q, "pesoBruto", v.PesoBruto);
  Valor(q, "pesoLiquido", v.PesoLiquido);
  Texto(q, "placaVeiculo", v.PlacaVeiculo);
  Inteiro(q, "qtdeParcelas", v.QtdeParcelas);
  if (cliente) Texto(q, "razaoSocial", cliente->Razaosocial());
  Texto(q, "status", Codigo(v.Status));
  Valor(q, "subtotal", v.GetSubTotal(true));
  Inteiro(q, "tipoFrete", v.TipoFrete);
  Valor(q, "vAcrescimo", v.GetVAcrescimoTotal());
  Valor(q, "vDesconto", v.GetVDescontoTotal());
  // Amounts paid in advance are added to both the down payment and the total, so the two columns
  // rise together. With VEntrada 20, 30 paid in advance and a computed total of 100, the row gets
  // vEntrada 50 and vTotal 130.
  const Currency antecipado = v.GetTotalPagoAntecipado();
  Valor(q, "vEntrada", v.VEntrada + antecipado);
  Valor(q, "vParcela", v.VParcela);
  Valor(q, "vJuros", v.VJuros);
  Valor(q, "vRT", v.VRT);
  Valor(q, "vTotal", v.GetTotal(true, true, true) + antecipado);
  Texto(q, "tipo", v.Tipo);
}

// Runs once per line on a statement that Gravar reuses, so every parameter must be set on each
// call; one that is skipped could still hold the previous line's value.
void LigarItem(TQuery& q, const TItemVendaDto& i) {
  Valor(q, "alturaM2", i.AlturaM2);
  Texto(q, "cancelado", i.Cancelado);
  Texto(q, "cstICMS", i.CstICMS);
  Valor(q, "custoUn", i.CustoUn);
  Data(q, "dtInclusao", i.DtInclusao);
  Inteiro(q, "idEstoque", i.IdEstoque);
  Inteiro(q, "idItem", i.IdItem);
  Inteiro(q, "idProduto", i.IdProduto);
  // Cleared explicitly rather than skipped: after a line with price table 4, a line without one
  // would otherwise risk being stored with table 4.
  if (i.IdTabelaPreco > 0)
    Inteiro(q, "idTabelaPreco", i.IdTabelaPreco);
  else
    Parametro(q, "idTabelaPreco").Clear();
  Inteiro(q, "idVenda", i.IdVenda);
  Valor(q, "larguraM2", i.LarguraM2);
  Texto(q, "nome", i.Nome);
  Texto(q, "obs", i.Obs);
  Valor(q, "pAcrescimo", i.GetPAcrescimoTotal());
  Valor(q, "pDesconto", i.GetPDescontoTotal());
  Valor(q, "pICMS", i.PICMS);
  Valor(q, "pesoBruto", i.PesoBruto);
  Valor(q, "pesoLiquido", i.PesoLiquido);
  Valor(q, "qtde", i.Qtde);
  Valor(q, "qtdeM2", i.QtdeM2);
  Texto(q, "tipo", i.Tipo);
  Texto(q, "un", i.Un);
  Valor(q, "vAcrescimo", i.GetVAcrescimoTotal());
  Valor(q, "vAquisicao", i.VAquisicao);
  Valor(q, "vComissao3", i.VComissao3);
  Valor(q, "vDesconto", i.GetVDescontoTotal());
  Valor(q, "vSubTotal", i.GetSubTotal(true));
  Valor(q, "vTotal", i.GetTotal(true));
  Valor(q, "valUn", i.ValUn);
  Valor(q, "pComissaoGrupoProdutos", i.PComissaoGrupoProdutos);
  Valor(q, "pComissaoTabelaPreco", i.PComissaoTabelaPreco);
  Inteiro(q, "idVendedor", i.IdVendedor);
  Valor(q, "pComissaoVendedor", i.PComissaoVendedor);
}

// The station a save is made on, as the sale row keeps it.
QString NomeDaEstacao() { return QSysInfo::machineHostName().left(50); }

// The next id of `vendas` from getId; -1 when the server gives none.
std::int64_t NovoIdVenda(QSqlDatabase conector) {
  std::unique_ptr<TQuery> q = CriarQuery(conector, QStringLiteral("SELECT getId('vendas') AS id"), false);
  q->ReadOnly = true;
  q->Open();
  if (q->IsEmpty()) return -1;
  bool ok = false;
  // Going through text lets a value that is not a whole number be told from an id: toLongLong then
  // sets ok to false and the caller gets the same -1 as for an empty answer.
  const qlonglong id = q->FieldByName(QStringLiteral("id")).AsString().toLongLong(&ok);
  return ok ? id : -1;
}

}  // namespace

TVendaBlo::TVendaBlo(QSqlDatabase conector)
    : fConector(conector),
      dto(std::make_unique<TVendaDto>()),
      fCliente(std::make_unique<TPessoaDto>(conector)),
      fVendedor(std::make_unique<TPessoaDto>(conector)),
      fPlano(std::make_unique<TPlanoVendasDto>()) {
  // The record only borrows these two objects, which this class owns, so callers must not keep the
  // record's pointers beyond the life of the TVendaBlo. The plan pointer is set later, by
  // SelectVenda.
  dto->Cliente = fCliente.get();
  dto->Vendedor = fVendedor.get();
}

// Zero means that no mark is known, which is why Gravar never gives a row the mark 0. SelectVenda
// calls this before filling the record, then replaces the flag and the marks once the sale is
// loaded.
void TVendaBlo::Clear() {
  dto->Clear();
  fNewVenda = true;
  fVersaoLida = fVersaoGravada = 0;
}

// Success is set only in the last two lines of the try block, so each early return and each caught
// error leaves HasError and Value as result.Clear() set them. A failure midway leaves the
// statements already run in the open transaction, and the record may already carry a new id and
// new line numbers; the caller has to roll back.
void TVendaBlo::Gravar(TReturnBoolean& result) {
  result.Clear();
  try {
    // A database being restored takes no sale (it would be lost with the
    // swap), nor one whose structure is being changed.
    if (const QString motivo = MotivoBancoSemVendas(fConector); !motivo.isEmpty()) {
      result.Mensage = motivo;
      return;
    }
    TVendaDto& v = *dto;
    // Cancelar reads the id from the record, so it must run before the new id replaces it. As the
    // flag stays true after a save, calling Gravar again without SetNewVenda(false) cancels the
    // row just stored and inserts another one.
    if (fNewVenda) {
      if (v.IdVenda > 0) Cancelar();
      v.IdVenda = NovoIdVenda(fConector);
      if (v.IdVenda == -1) {
        result.Mensage = QStringLiteral("Erro ao recuperar ID da venda.");
        return;
      }
    }
    // An update accepts two marks because the caller may have committed or rolled back the last
    // write. If the sale was read with mark 7 and saved here with mark 9, the row holds 9 after a
    // commit and 7 after a rollback, and both match; a mark 12 from another station matches
    // neither. The value bound to idVenda by LigarVenda serves both the SET list and the WHERE.
    std::unique_ptr<TQuery> venda = CriarQuery(
        fConector,
        (fNewVenda ? QStringLiteral("INSERT INTO vendas SET\n  ") : QStringLiteral("UPDATE vendas SET\n  ")) +
            kColunasVenda + QStringLiteral(",\n  versao = :versaoNova, estacao = :estacao") +
            (fNewVenda ? QString() : QStringLiteral("\nWHERE idVenda = :idVenda AND versao IN (:versaoLida, :versaoGravada)")),
        false);
    LigarVenda(*venda, v);
    // Each save leaves a mark of its own, so that a save of another station
    // in between is seen.
    qint64 marca = 0;
    // The shift drops one of the 64 random bits, so the value fits a signed integer without
    // turning negative. A repeat of either known mark is drawn again, because the row would then
    // look unchanged to a station still holding that mark.
    while (marca == 0 || marca == fVersaoLida || marca == fVersaoGravada)
      marca = qint64(QRandomGenerator::global()->generate64() >> 1);
    Parametro(*venda, "versaoNova").SetAsLargeInt(marca);
    Texto(*venda, "estacao", NomeDaEstacao());
    if (!fNewVenda) {
      Parametro(*venda, "versaoLida").SetAsLargeInt(fVersaoLida);
      Parametro(*venda, "versaoGravada").SetAsLargeInt(fVersaoGravada);
    }
    // The connection counts the rows found: none means the sale row is gone
    // or was saved by another station since this one read it.
    if (venda->ExecSQL() == 0 && !fNewVenda) {
      std::unique_ptr<TQuery> quem =
          CriarQuery(fConector, QStringLiteral("SELECT estacao FROM vendas WHERE idVenda = :idVenda"), false);
      quem->ReadOnly = true;
      Inteiro(*quem, "idVenda", v.IdVenda);
      quem->Open();
      // A row that has vanished has no station to name, so this goes through the catch below and
      // the message arrives with the class name in front. The station message is set directly and
      // has no such prefix.
      if (quem->IsEmpty()) throw Exception(MensagemRegistroAlterado());
      QString estacao = quem->FieldByName(QStringLiteral("estacao")).AsString().trimmed();
      if (estacao.isEmpty()) estacao = QStringLiteral("outra estação");
      result.Mensage = QStringLiteral("Esta venda foi salva na estação \"%1\" depois de aberta aqui; nada foi gravado. "
                                      "Abra a venda de novo para ver o que foi salvo.")
                           .arg(estacao);
      return;
    }
    // Kept as soon as the row is written, although a line may still fail afterwards. Suppose the
    // row was read with 7, saved with 9 and now gets 11: if this write is rolled back the row
    // holds 9 again, which matches neither 7 nor 11 until the caller puts 9 back with
    // SetVersaoGravada.
    fVersaoGravada = marca;

    if (!v.DeleteItems.empty()) {
      std::unique_ptr<TQuery> apagar = CriarQuery(
          fConector, QStringLiteral("DELETE FROM itens_vendas WHERE idVenda = :idVenda AND idItem = :idItem"), false);
      Inteiro(*apagar, "idVenda", v.IdVenda);
      for (std::int32_t n : v.DeleteItems) {
        Inteiro(*apagar, "idItem", n);
        apagar->ExecSQL();
      }
    }

    std::unique_ptr<TQuery> gravados = CriarQuery(
        fConector, QStringLiteral("SELECT idItem FROM itens_vendas WHERE idVenda = :idVenda ORDER BY idItem"), false);
    gravados->ReadOnly = true;
    Inteiro(*gravados, "idVenda", v.IdVenda);
    gravados->Open();
    QSet<std::int32_t> existentes;
    std::int32_t maximo = 0;
    for (gravados->First(); !gravados->Eof(); gravados->Next()) {
      const std::int32_t n = gravados->FieldByName(QStringLiteral("idItem")).AsInteger();
      existentes.insert(n);
      // Plain assignment yields the highest number only because the query is ordered by idItem;
      // without that order a comparison would be needed.
      maximo = n;
    }

    std::unique_ptr<TQuery> inserir;
    std::unique_ptr<TQuery> atualizar;
    int novos = 0;
    for (const auto& item : v.Itens) {
      item->IdVenda = v.IdVenda;
      if (item->IdItem > maximo) maximo = item->IdItem;
      if (item->IdItem == 0) item->IdItem = ++maximo;
      if (!existentes.contains(item->IdItem)) ++novos;
    }
    // The new lines' keys in one call, before the first line is written.
    const std::vector<std::int64_t> chaves = ReservarChaves(fConector, QStringLiteral("itens_vendas"), novos);
    size_t proxima = 0;
    // Second pass: each of the two statements is created when the first line needs it and then
    // reused with new values, so a sale with only new lines never prepares the update.
    for (const auto& item : v.Itens) {
      TQuery* q = nullptr;
      if (existentes.contains(item->IdItem)) {
        if (!atualizar)
          atualizar = CriarQuery(fConector,
                                 QStringLiteral("UPDATE itens_vendas SET\n  ") + kColunasItem +
                                     QStringLiteral("\nWHERE idVenda = :idVenda AND idItem = :idItem"),
                                 false);
        q = atualizar.get();
      } else {
        if (!inserir)
          inserir = CriarQuery(fConector,
                               QStringLiteral("INSERT INTO itens_vendas SET\n  idVendaItem = :idVendaItem,\n  ") +
                                   kColunasItem,
                               false);
        q = inserir.get();
        // The index keeps to the reserved keys because this branch uses the same test that counted
        // novos; existentes must therefore not change between the two passes. An updated line
        // keeps the key it was inserted with.
        Parametro(*q, "idVendaItem").SetAsLargeInt(chaves[proxima++]);
      }
      LigarItem(*q, *item);
      q->ExecSQL();
    }
    result.HasError = false;
    result.Value = true;
  } catch (const std::exception& e) {
    // The program's own Exception carries its text as a QString; other errors offer only what(),
    // which is read as UTF-8. typeid on the reference names the class actually thrown, not
    // std::exception.
    const auto* proprio = dynamic_cast<const Exception*>(&e);
    result.Mensage = NomeDaClasse(typeid(e)) + QLatin1Char('\r') + (proprio ? proprio->Message() : QString::fromUtf8(e.what()));
  }
}

// Totals are not loaded: subtotal, vSubTotal and vTotal are written by Gravar but absent from both
// queries here, so a loaded sale gets them from the record's own calculation.
TVendaDto* TVendaBlo::SelectVenda(std::int64_t id, bool Arredondar) {
  if (!dto) throw EPropertyError(QStringLiteral("Selecione uma venda."));
  if (id < 0) throw EParamError(QStringLiteral("A ID da venda deve ser maior ou igual a zero."));

  std::unique_ptr<TQuery> cab = CriarQuery(
      fConector,
      QStringLiteral("SELECT chassiVeiculo, comissao, cpfCnpj, custoVenda, dtVenda, entrada, frete, hrVenda,\n"
                     "  idCliente, idOrdemServico, idPessoaRT, idPlanoVenda, idVenda, idVendedor, intervalo,\n"
                     "  nomeRT, obs, pAcrescimo, pDesconto, pJuros, pRT, pesoBruto, pesoLiquido, placaVeiculo,\n"
                     "  qtdeParcelas, razaoSocial, status, tipoFrete, vAcrescimo, vDesconto, vEntrada,\n"
                     "  vParcela, vJuros, vRT, tipo, versao\n"
                     "FROM vendas\n"
                     "WHERE idVenda = :idVenda"),
      false);
  cab->ReadOnly = true;
  Inteiro(*cab, "idVenda", id);
  cab->Open();
  if (cab->IsEmpty()) {
    Mensagem(QStringLiteral("Venda não encontrada"), QStringLiteral("Selecionar Venda"), MB::OK | MB::ICONINFORMATION);
    return nullptr;
  }

  // Opened before Clear, so an error in either query leaves the previous sale in the record.
  // Rounding affects what is loaded, not just what is shown: a unit price of 1.2345 arrives as
  // 1.23, and saving this record afterwards stores 1.23.
  std::unique_ptr<TQuery> itens = CriarQuery(
      fConector,
      QStringLiteral("SELECT alturaM2, cancelado, cstICMS, custoUn, dtInclusao, idEstoque, idItem, idProduto,\n"
                     "  idTabelaPreco, idVenda, larguraM2, nome, obs, pAcrescimo, pDesconto, pICMS, pesoBruto,\n"
                     "  pesoLiquido, qtde, qtdeM2, tipo, un, vAcrescimo, vAquisicao, vComissao3, vDesconto,\n  ") +
          (Arredondar ? QStringLiteral("ROUND(valUn, 2) AS valUn") : QStringLiteral("valUn")) +
          QStringLiteral(", pComissaoGrupoProdutos, pComissaoTabelaPreco, idVendedor,\n"
                         "  pComissaoVendedor\n"
                         "FROM itens_vendas\n"
                         "WHERE idVenda = :idVenda\n"
                         "ORDER BY idItem"),
      false);
  itens->ReadOnly = true;
  Inteiro(*itens, "idVenda", id);
  itens->Open();

  Clear();
  TVendaDto& v = *dto;
  auto c = [&](const char* nome) -> TField& { return cab->FieldByName(QString::fromLatin1(nome)); };

  // The name and document kept on the sale row are used only when the sale has no customer id;
  // with an id, the row's copies are ignored.
  if (v.Cliente) {
    v.Cliente->SetIdpessoa(c("idCliente").AsInteger());
    if (v.Cliente->Idpessoa() < 1) {
      v.Cliente->SetRazaosocial(c("razaoSocial").AsString());
      v.Cliente->SetCpfcnpj(c("cpfCnpj").AsString());
    }
  }
  if (v.Vendedor) v.Vendedor->SetIdpessoa(c("idVendedor").AsInteger());

  v.ChassiVeiculo = c("chassiVeiculo").AsString();
  v.Comissao = c("comissao").AsCurrency();
  v.CustoVenda = c("custoVenda").AsCurrency();
  v.DtVenda = c("dtVenda").AsDate();
  v.Entrada = c("entrada").AsString();
  v.Frete = c("frete").AsCurrency();
  // A null column becomes an invalid QTime, which stays distinct from a sale made at midnight.
  v.HrVenda = c("hrVenda").IsNull() ? QTime() : c("hrVenda").AsTime();
  v.IdOrdemServico = c("idOrdemServico").AsLargeInt();
  v.IdPessoaRT = c("idPessoaRT").AsInteger();
  v.IdVenda = c("idVenda").AsLargeInt();
  v.Intervalo = c("intervalo").AsString();
  v.NomeRT = c("nomeRT").AsString();
  v.Obs = c("obs").AsString();
  v.PAcrescimo = c("pAcrescimo").AsCurrency();
  v.PDesconto = c("pDesconto").AsCurrency();
  v.PJuros = c("pJuros").AsCurrency();
  v.PRT = c("pRT").AsCurrency();
  v.PesoBruto = c("pesoBruto").AsCurrency();
  v.PesoLiquido = c("pesoLiquido").AsCurrency();
  v.PlacaVeiculo = c("placaVeiculo").AsString();
  v.QtdeParcelas = c("qtdeParcelas").AsLargeInt();
  // A status that is none of the letters keeps svTodos.
  v.Status = EnumDoCodigo<TStatusVenda>(c("status").AsString()).value_or(TStatusVenda::svTodos);
  v.TipoFrete = c("tipoFrete").AsInteger();
  v.VAcrescimo = c("vAcrescimo").AsCurrency();
  v.VDesconto = c("vDesconto").AsCurrency();
  v.VEntrada = c("vEntrada").AsCurrency();
  v.VParcela = c("vParcela").AsCurrency();
  v.VJuros = c("vJuros").AsCurrency();
  v.VRT = c("vRT").AsCurrency();
  v.Tipo = c("tipo").AsString();

  // The plan keeps its object from sale to sale; an id not found gives an empty plan.
  TplanoVendasBlo planos(fConector);
  *fPlano = *planos.SelectPlanoVenda(c("idPlanoVenda").AsInteger());
  // Points at the copy held by this object, so the plan stays reachable after the local planos is
  // gone.
  v.PlanoVenda = fPlano.get();

  for (itens->First(); !itens->Eof(); itens->Next()) {
    auto i = std::make_unique<TItemVendaDto>(false);
    auto f = [&](const char* nome) -> TField& { return itens->FieldByName(QString::fromLatin1(nome)); };
    i->AlturaM2 = f("alturaM2").AsCurrency();
    i->Cancelado = f("cancelado").AsString();
    i->CstICMS = f("cstICMS").AsString();
    i->CustoUn = f("custoUn").AsCurrency();
    i->DtInclusao = f("dtInclusao").AsDate();
    i->IdEstoque = f("idEstoque").AsInteger();
    i->IdItem = f("idItem").AsInteger();
    i->IdProduto = f("idProduto").AsLargeInt();
    i->IdTabelaPreco = f("idTabelaPreco").AsInteger();
    i->IdVenda = f("idVenda").AsLargeInt();
    i->PComissaoGrupoProdutos = f("pComissaoGrupoProdutos").AsCurrency();
    i->PComissaoTabelaPreco = f("pComissaoTabelaPreco").AsCurrency();
    i->IdVendedor = f("idVendedor").AsInteger();
    i->PComissaoVendedor = f("pComissaoVendedor").AsCurrency();
    i->LarguraM2 = f("larguraM2").AsCurrency();
    i->Nome = f("nome").AsString();
    i->Obs = f("obs").AsString();
    i->PAcrescimo = f("pAcrescimo").AsCurrency();
    i->PDesconto = f("pDesconto").AsCurrency();
    i->PICMS = f("pICMS").AsCurrency();
    i->PesoBruto = f("pesoBruto").AsCurrency();
    i->PesoLiquido = f("pesoLiquido").AsCurrency();
    i->Qtde = f("qtde").AsCurrency();
    i->QtdeM2 = f("qtdeM2").AsCurrency();
    i->Tipo = f("tipo").AsString();
    i->Un = f("un").AsString();
    i->VAcrescimo = f("vAcrescimo").AsCurrency();
    i->VAquisicao = f("vAquisicao").AsCurrency();
    i->VComissao3 = f("vComissao3").AsCurrency();
    i->VDesconto = f("vDesconto").AsCurrency();
    i->ValUn = f("valUn").AsCurrency();
    v.Itens.Add(std::move(i));
  }
  // From here Gravar updates this row instead of inserting. Both marks start equal and part at the
  // first save, when only fVersaoGravada moves on.
  fNewVenda = false;
  fVersaoLida = c("versao").AsLargeInt();
  fVersaoGravada = fVersaoLida;
  return dto.get();
}

namespace {
// Doubles as the marker by which ReabrirEntregasCanceladas finds what a cancel ended. If the text
// changes, deliveries already stored with the old wording are no longer reopened.
const char* const kMotivoVendaCancelada = "Venda cancelada";
// Shared by both cancelling statements, which must give the delivery table the alias e and bind
// the reason before the id, since placeholders are filled by position. Deliveries in any state
// other than 'A' or 'S' are left untouched.
const char* const kEntregaCancelada =
    "SET e.situacao = 'R', e.motivoRecusa = ? WHERE e.situacao IN ('A', 'S')";
}  // namespace

// Matches on the reason as well as on 'R', so a delivery refused for another reason stays refused.
// The state before the cancel is not recorded, so one that was 'S' comes back as 'A' too.
void ReabrirEntregasCanceladas(QSqlDatabase conexao, std::int64_t idVenda) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE entrega SET situacao = 'A', motivoRecusa = NULL "
                                      "WHERE idVenda = ? AND situacao = 'R' AND motivoRecusa = ?"),
                       {qlonglong(idVenda), QString::fromLatin1(kMotivoVendaCancelada)});
}

void CancelarEntregasPendentes(QSqlDatabase conexao, std::int64_t idVenda) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q, QStringLiteral("UPDATE entrega AS e %1 AND e.idVenda = ?").arg(QLatin1String(kEntregaCancelada)),
                       {QString::fromLatin1(kMotivoVendaCancelada), qlonglong(idVenda)});
}

// Reaches the sale through the movement's idVenda; a movement without a sale joins no delivery,
// and the statement then changes nothing.
void CancelarEntregasPendentesDoMovimento(QSqlDatabase conexao, std::int64_t idMovimentacao) {
  QSqlQuery q(conexao);
  ExecutarSQLPreparado(q,
                       QStringLiteral("UPDATE entrega AS e JOIN movimentacao AS m ON (m.idVenda = e.idVenda) %1 "
                                      "AND m.idMovimentacao = ?")
                           .arg(QLatin1String(kEntregaCancelada)),
                       {QString::fromLatin1(kMotivoVendaCancelada), qlonglong(idMovimentacao)});
}

// Writes only the status column, so the save marks held by this record still match the row, and
// the Status in the record itself stays as it was. Errors pass to the caller, except when Gravar
// makes the call and catches them.
void TVendaBlo::Cancelar() {
  if (!dto || dto->IdVenda <= 0) return;
  std::unique_ptr<TQuery> q =
      CriarQuery(fConector, QStringLiteral("UPDATE vendas SET status = 'C' WHERE idVenda = :idVenda"), false);
  Inteiro(*q, "idVenda", dto->IdVenda);
  q->ExecSQL();
  CancelarEntregasPendentes(fConector, dto->IdVenda);
}

// Works from the movement alone, without using the loaded record. The sale and its deliveries are
// changed by two separate statements, so both belong in one transaction of the caller if they are
// to succeed or fail together.
void TVendaBlo::Cancelar(std::int64_t IdMovimentacao) {
  if (IdMovimentacao == 0) return;
  std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                         QStringLiteral("UPDATE vendas SET status = 'C'\n"
                                                        "WHERE idVenda IN (SELECT idVenda FROM movimentacao\n"
                                                        "                  WHERE idMovimentacao = :idMovimentacao)"),
                                         false);
  Inteiro(*q, "idMovimentacao", IdMovimentacao);
  q->ExecSQL();
  CancelarEntregasPendentesDoMovimento(fConector, IdMovimentacao);
}

void TVendaBlo::AtualizarPgAntecipado() {
  if (!dto) throw EPropertyError(QStringLiteral("Selecione uma venda."));
}
