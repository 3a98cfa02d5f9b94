#pragma once
// What the sale-controller tests share: stand-ins behind the controller's
// registration points (a receipt printer that records every line with its
// font, a movement builder writing a bare `movimentacao` row, a service
// builder handing out ids, a card client that approves or refuses and gives
// receipt lines), a station settings file, and the suite's database with
// tills, cash accounts, payment types and the sale settings.

#include "devices/EstacaoTeste.h"
#include "devices/UMiniImpressora.h"
#include "sale/VendasTeste.h"
#include "sale/controller/uVenda.h"
#include "tef/uTEF.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace vendacontroleteste {

// A payment line of the type code, description and tPag given.
inline std::unique_ptr<TFormaPgtoDto> NovaForma(const char* cod, const char* descricao, std::uint8_t tPag,
                                                TTipoFormaPgto tipo, const char* valor, int parcelas = 0,
                                                QDate vencimento = QDate()) {
  auto f = std::make_unique<TFormaPgtoDto>();
  f->CodTipoPg = QString::fromLatin1(cod);
  f->Descricao = QString::fromLatin1(descricao);
  f->fTipoNFCe = tPag;
  f->Tipo = tipo;
  f->Valor = Currency::FromString(QString::fromLatin1(valor));
  f->QtdeParcelas = parcelas;
  if (vencimento.isValid()) f->SetVencimento(vencimento);
  return f;
}

// A line of one unit of product 1 at the value given, of the line seller given.
inline TItemVendaDto* NovaLinha(const char* valor, std::int32_t vendedor = 0) {
  auto* i = new TItemVendaDto();
  i->IdProduto = 1;
  i->IdEstoque = 1;
  i->Nome = QStringLiteral("ITEM");
  i->Un = QStringLiteral("UN");
  i->Tipo = QStringLiteral("P");
  i->ValUn = Currency::FromString(QString::fromLatin1(valor));
  i->Qtde = Currency(1);
  i->IdVendedor = vendedor;
  return i;
}

// One line given to AddTexto with the font it carried.
struct TLinhaImpressa {
  QString Texto;
  bool ComFonte = false;
  bool Imagem = false;
  TFonteMiniImpressora Fonte;

  // "I" the logo, "." no font, "T" title, "D" title of double height, "S"
  // subtitle, "R" right, "V" voucher, "F" a default font, "?" any other.
  QString Marca() const {
    if (Imagem) return QStringLiteral("I");
    if (!ComFonte) return QStringLiteral(".");
    const auto& f = Fonte;
    if (f.Italico || f.Sublinhado || f.FonteElite) return QStringLiteral("?");
    if (f.Alinhamento == Centralizado && f.Densidade == Expandido && f.Negrito) return f.DuplaAltura ? QStringLiteral("D") : QStringLiteral("T");
    if (f.DuplaAltura) return QStringLiteral("?");
    if (f.Alinhamento == Centralizado && f.Densidade == Normal && f.Negrito) return QStringLiteral("S");
    if (f.Alinhamento == ADireita && f.Densidade == Normal && !f.Negrito) return QStringLiteral("R");
    if (f.Alinhamento == AEsquerda && f.Densidade == Expandido && f.Negrito) return QStringLiteral("V");
    if (f.Alinhamento == AEsquerda && f.Densidade == Normal && !f.Negrito) return QStringLiteral("F");
    return QStringLiteral("?");
  }
};

class TImpressoraTeste final : public AMiniImpressora {
 public:
  struct Registro {
    std::vector<std::vector<TLinhaImpressa>> Impressos;  // every Imprimir, its lines
    std::vector<TLinhaImpressa> Buffer;
    int Imagens = 0;
    bool Falhar = false;
    bool Spooler = false;
    bool LinhaALinha = false;
  };
  explicit TImpressoraTeste(Registro& r) : fR(r) { fSpooler = r.Spooler; }
  ~TImpressoraTeste() override { fR.LinhaALinha = LinhaALinha(); }
  void VerificarRetorno(std::int16_t) override {}
  bool Imprimir(bool LimparBuffer) override {
    if (fR.Falhar) throw Exception(QStringLiteral("sem papel"));
    fR.Impressos.push_back(fR.Buffer);
    if (LimparBuffer) fR.Buffer.clear();
    return true;
  }
  void CarregarImagem(const QString&) override {}
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte) override {
    TLinhaImpressa l;
    l.Texto = Texto;
    l.ComFonte = Fonte != nullptr;
    if (Fonte) l.Fonte = *Fonte;
    fR.Buffer.push_back(l);
  }
  void AddCodigoBarras(const QString&, TCodigoBarras) override {}
  void AddCorte() override {}
  void AddImagem() override {
    ++fR.Imagens;
    TLinhaImpressa l;
    l.Texto = QStringLiteral("[logo]");
    l.Imagem = true;
    fR.Buffer.push_back(l);
  }
  void LimparBuf() override { fR.Buffer.clear(); }
  void AbrirGaveta() override {}

 private:
  Registro& fR;
};

// Writes the movement as a bare row: kind, status, issue date and time, sale.
class TMovimentacaoTeste final : public IMovimentacaoBlo {
 public:
  explicit TMovimentacaoTeste(QSqlDatabase c) : fC(c) {}
  void Clear() override { fM.Clear(); }
  TReturnBoolean SetVenda(TVendaDto* venda, TTipoNota tipo) override {
    fVenda = venda;
    fTipo = tipo;
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    return r;
  }
  void SetModo(TModoMov m) override { fModo = m; }
  void SetFinNFe(int) override {}
  TReturnBoolean Gravar() override {
    TReturnBoolean r;
    QSqlQuery q(fC);
    if (fM.IdMovimentacao == 0) {
      q.prepare(QStringLiteral("INSERT INTO movimentacao (tpNota, stMov, modoMov, dtMovimentacao, dtEmissao, hrEmissao, "
                               "idVenda, numFabricacao, numNF, chaveNFe) VALUES (?, ?, ?, CURDATE(), CURDATE(), CURTIME(), "
                               "?, ?, ?, ?)"));
    } else {
      q.prepare(QStringLiteral("UPDATE movimentacao SET tpNota = ?, stMov = ?, modoMov = ?, idVenda = ?, numFabricacao = ?, "
                               "numNF = ?, chaveNFe = ? WHERE idMovimentacao = ?"));
    }
    for (const QVariant& v : {QVariant(Codigo(fTipo)), QVariant(fM.StMov),
                              QVariant(fModo == TModoMov::mmSaida ? QStringLiteral("S") : QStringLiteral("E")),
                              QVariant::fromValue<qlonglong>(fVenda->IdVenda), QVariant(fM.NumFabricacao),
                              QVariant(fM.NumNf), QVariant(fM.ChaveNfe)})
      q.addBindValue(v);
    if (fM.IdMovimentacao) q.addBindValue(QVariant::fromValue<qlonglong>(fM.IdMovimentacao));
    if (!q.exec()) {
      r.Mensage = q.lastError().text();
      return r;
    }
    if (!fM.IdMovimentacao) fM.IdMovimentacao = q.lastInsertId().toLongLong();
    r.HasError = false;
    r.Value = true;
    return r;
  }
  using IMovimentacaoBlo::Cancelar;
  void Cancelar() override {
    QSqlQuery q(fC);
    q.prepare(QStringLiteral("UPDATE movimentacao SET stMov = 'C' WHERE idMovimentacao = ?"));
    q.addBindValue(QVariant::fromValue<qlonglong>(fM.IdMovimentacao));
    q.exec();
  }
  TMovimentacao& Registro() override { return fM; }
  // Finishing marks the row issued ("E"); the coupon's number goes to numNF
  // and its serial to numFabricacao, and each call is logged in Finalizados
  // ("<id>", or "<id> <ok|falha> <serial> COO <n> CCF <n> ECF <id>").
  void Finalizar(std::int64_t id) override {
    Marcar(id, QStringLiteral("E"));
    Finalizados().push_back(QString::number(id));
  }
  void Finalizar(std::int64_t id, bool sucesso, const QDate&, const QTime&, std::int64_t idEcf, const QString& numFab,
                 int coo, int ccf) override {
    QSqlQuery q(fC);
    q.prepare(QStringLiteral("UPDATE movimentacao SET stMov = 'E', numNF = ?, numFabricacao = ? WHERE idMovimentacao = ?"));
    q.addBindValue(coo);
    q.addBindValue(numFab);
    q.addBindValue(QVariant::fromValue<qlonglong>(id));
    q.exec();
    Finalizados().push_back(QStringLiteral("%1 %2 %3 COO %4 CCF %5 ECF %6")
                                .arg(id)
                                .arg(sucesso ? QStringLiteral("ok") : QStringLiteral("falha"), numFab)
                                .arg(coo)
                                .arg(ccf)
                                .arg(idEcf));
  }
  // By key, or by the printer's issued coupon (numNF of a "CF" row) without one.
  TReturnInt64 Cancelar(const QString& chave, int coo, const QString& serie) override {
    TReturnInt64 r;
    QSqlQuery q(fC);
    if (!chave.isEmpty()) {
      q.prepare(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE chaveNFe = ?"));
      q.addBindValue(chave);
    } else {
      q.prepare(QStringLiteral("SELECT idMovimentacao FROM movimentacao WHERE tpNota = 'CF' AND numNF = ? AND "
                               "numFabricacao = ? AND stMov = 'E'"));
      q.addBindValue(coo);
      q.addBindValue(serie);
    }
    if (!q.exec() || !q.next()) {
      r.Mensage = QStringLiteral("Movimentação não encontrada.");
      return r;
    }
    r.Value = q.value(0).toLongLong();
    Marcar(r.Value, QStringLiteral("C"));
    r.HasError = false;
    return r;
  }
  static std::vector<QString>& Finalizados() {
    static std::vector<QString> f;
    return f;
  }

 private:
  void Marcar(std::int64_t id, const QString& st) {
    QSqlQuery q(fC);
    q.prepare(QStringLiteral("UPDATE movimentacao SET stMov = ? WHERE idMovimentacao = ?"));
    q.addBindValue(st);
    q.addBindValue(QVariant::fromValue<qlonglong>(id));
    q.exec();
  }
  QSqlDatabase fC;
  TMovimentacao fM;
  TVendaDto* fVenda = nullptr;
  TTipoNota fTipo = TTipoNota::tnSem;
  TModoMov fModo = TModoMov::mmEntrada;
};

class TServicoTeste final : public IServicoBlo {
 public:
  void Clear() override { fId = 0; }
  TReturnBoolean SetVenda(TVendaDto*) override {
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    return r;
  }
  TReturnBoolean Gravar() override {
    if (!fId) fId = ++Proximo();
    TReturnBoolean r;
    r.HasError = false;
    r.Value = true;
    return r;
  }
  void Cancelar() override { Cancelados().push_back(fId); }
  std::int32_t IdServico() const override { return fId; }
  static std::int32_t& Proximo() {
    static std::int32_t p = 700;
    return p;
  }
  static std::vector<std::int32_t>& Cancelados() {
    static std::vector<std::int32_t> c;
    return c;
  }

 private:
  std::int32_t fId = 0;
};

// A card client: approves or refuses the cancellation and the reprint and
// gives the receipt lines of a control number.  Card transactions are
// recorded and answered by the script Respostas (then by Aprovar), with the
// discount and card data given; with EsperarPinpad the next transaction waits
// on the PIN pad (the cancel button handed over enabled, AoAguardar called
// once) until CancelarOperacao aborts it.
//
// With Cliente on it plays a card client as D-TEF behaves: an approval is
// appended to the journal under the next number of Controles (then "1", "2"
// ...) and held by the client until confirmed (Confirmados, each call) or
// undone by FinalizaTransacao (Desfeitos); RespostasConfirmacao scripts the
// confirmations (true, false; Lancar raises instead of answering false).
class TTEFTeste final : public ATEF {
 public:
  bool Cliente = false;
  std::deque<QString> Controles;
  std::deque<bool> RespostasConfirmacao;
  bool Lancar = false;
  QStringList Confirmados, Desfeitos;
  QStringList Aprovadas() const { return fAprovadas; }
  bool Aprovar = true;
  QStringList Comprovante;
  QStringList Pedidos;  // the control numbers asked for receipts
  int Finalizadas = 0;
  std::deque<bool> Respostas;
  std::vector<TTransacao> Transacoes;
  Currency Desconto;
  TDadosNFCe Dados;
  bool EsperarPinpad = false;
  std::function<void()> AoAguardar;
  int Cancelamentos = 0;
  QString LerComprovante() override { return {}; }
  bool InicializaDia() override { return true; }
  bool FinalizaDia() override { return true; }
  TListaTransacoesEfetuadas& GetTransacoesEfetuadas() override { return fLista; }
  bool EfetuaTransacao(const TTransacao& t) override {
    Transacoes.push_back(t);
    SetNumControle(QString::number(Transacoes.size()));
    if (Cliente && !Controles.empty()) {
      SetNumControle(Controles.front());
      Controles.pop_front();
    }
    if (EsperarPinpad) {
      EsperarPinpad = false;
      fAguardando = true;
      fCancelada = false;
      DefinirPropriedade(BotaoCancelar, "enabled", true);
      if (AoAguardar) QTimer::singleShot(0, AoAguardar);
      QElapsedTimer limite;
      limite.start();
      while (!fCancelada && limite.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      fAguardando = false;
      return false;
    }
    bool r = Aprovar;
    if (!Respostas.empty()) {
      r = Respostas.front();
      Respostas.pop_front();
    }
    if (r && Cliente) {
      fAprovadas << GetNumControle();
      auto e = std::make_unique<TTransacaoEfetuada>();
      e->NumeroControle = GetNumControle();
      e->FormaPgto = t.NomeFormaPG;
      e->Comprovante1Via = Comprovante;
      e->QtdeParcelas = t.NumeroParcelas;
      e->ValorOperacao = t.Valor - Desconto;
      e->Tipo = t.Tipo;
      e->Chave = t.Chave;
      e->ValorTransacao = t.Valor;
      fLista.Add(std::move(e));
      fLista.GravarArquivo();
    }
    return r;
  }
  bool Confirmacao(TTipoTransacao, const QString& n) override {
    if (!Cliente) return true;
    bool r = true;
    if (!RespostasConfirmacao.empty()) {
      r = RespostasConfirmacao.front();
      RespostasConfirmacao.pop_front();
    }
    if (!r && Lancar) throw Exception(QStringLiteral("TDPOS.Confirmacao\rTransação não efetuada."));
    if (r && fAprovadas.removeOne(n)) Confirmados << n;
    return r;
  }
  bool FinalizaTransacao() override {
    ++Finalizadas;
    Desfeitos << fAprovadas;
    fAprovadas.clear();
    return true;
  }
  bool CancelarOperacao() override {
    ++Cancelamentos;
    fCancelada = true;
    return true;
  }
  Currency GetDesconto() override { return Desconto; }
  TDadosNFCe GetDadosNFCe() override { return Dados; }
  int Estornos = 0;          // cancellations of a payment asked for
  QString ControleEstornado;  // the payment the client says it cancelled
  bool CancelamentoPagamento(const QString&) override {
    ++Estornos;
    if (Aprovar) SetNumControle(ControleEstornado);
    return Aprovar;
  }
  bool TransacaoResumoVendas(const QString&) override { return true; }
  bool ConsultaParcelas(const QString&) override { return true; }
  bool ReimpressaoCupom() override { return Aprovar; }
  bool IdentificacaoAutomacaoComercial(const QString&, const QString&) override { return true; }
  bool TransacaoResgatePremio(int, const QString&) override { return true; }
  QStringList GetImpressao(const QString& n) override {
    Pedidos << n;
    return Comprovante;
  }
  bool AguardandoPinpad() override { return fAguardando; }

 private:
  TListaTransacoesEfetuadas fLista;
  QStringList fAprovadas;
  bool fAguardando = false;
  bool fCancelada = false;
};

// A station with a receipt printer (model 1) or none (3), automatic
// settlement as given, and the stand-ins installed for the test.
class VendaBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"pontuacao_fidelidade", "livro_caixa", "caixas", "contas_caixa", "diferenca"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("DELETE FROM configuracoes WHERE grupo IN ('CARTAOFIDELIDADE', 'CONTAS')");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('CR', 'CREDIARIO', 5)");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status) "
         "VALUES (1, 1, 'PRODUTO', 10, 'T', 'A')");
    Exec("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (3, 'C', 'TRES'), (4, 'C', 'QUATRO')");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
         "('1.01', 'VENDAS', 'L', 'C', 0), ('2.01', 'ESTORNOS', 'L', 'D', 0), ('2.09', 'COMISSOES', 'L', 'D', 0), "
         "('2.10', 'RT', 'L', 'D', 0)");
    Config("INFOGERAL", "CODCONTASCAIXAVENDA", "1.01");
    Config("INFOGERAL", "CODCONTACAIXACOMISSAOTERCEIROS", "2.09");
    Config("INFOGERAL", "CODCONTASCAIXART", "2.10");
    Config("INFOGERAL", "CODCONTACAIXAESTORNO", "2.01");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, diaVencimento, comissaoVenda) VALUES "
         "(20, 'CLIENTE FIEL', '11144477735', 0, 0), (30, 'VENDEDOR A', '', 0, 10), (31, 'VENDEDOR B', '', 0, 10)");
    Estacao(true, 1);
    IdCaixaAtual = 3;
    IdOperadorLogado = QStringLiteral("1");
    NomeOperadorLogado = QStringLiteral("ADMIN");
    DefinirFabricaMovimentacao([](QSqlDatabase c) { return std::make_unique<TMovimentacaoTeste>(c); });
    DefinirFabricaServico([](QSqlDatabase) { return std::make_unique<TServicoTeste>(); });
    DefinirImpressoraVenda([this] { return std::make_unique<TImpressoraTeste>(impressora); });
  }
  void TearDown() override {
    DefinirFabricaMovimentacao(nullptr);
    DefinirFabricaServico(nullptr);
    DefinirImpressoraVenda(nullptr);
    DefinirPreencherCFe(nullptr);
    DefinirPerguntaReimpressaoTEF(nullptr);
    DefinirRelatorioGerencialVenda(nullptr);
    TEFGlobal.reset();
    estacao.reset();
    IdCaixaAtual = 0;
    IdOperadorLogado.clear();
    NomeOperadorLogado.clear();
    BancoVenda::TearDown();
  }

  void Config(const char* grupo, const char* chave, const char* valor) {
    Exec(QStringLiteral("DELETE FROM configuracoes WHERE grupo = '%1' AND chave = '%2'")
             .arg(QLatin1String(grupo), QLatin1String(chave)));
    Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('%1', '%2', '%3')")
             .arg(QLatin1String(grupo), QLatin1String(chave), QLatin1String(valor)));
  }

  void Estacao(bool baixaAutomatica, int impressora, int ecf = -1) {
    estacao.reset();
    estacao = std::make_unique<devtest::EstacaoTeste>(
        QStringLiteral("[MiniImpressora]\nfabricante=%1\nBaixaAutomatica=%2\n[ECF]\nimpressora=%3\n")
            .arg(impressora)
            .arg(baixaAutomatica ? 1 : 0)
            .arg(ecf)
            .toUtf8());
  }

  // The texts printed by the last Imprimir.
  QStringList Impresso(int i = -1) const {
    QStringList r;
    if (impressora.Impressos.empty()) return r;
    const auto& linhas = i < 0 ? impressora.Impressos.back() : impressora.Impressos.at(std::size_t(i));
    for (const auto& l : linhas) r << l.Texto;
    return r;
  }

  // A print as the fixtures write it: one line per text, its mark, a blank, the text.
  QByteArray Roteiro(int i = -1) const {
    QByteArray r;
    if (impressora.Impressos.empty()) return r;
    const auto& linhas = i < 0 ? impressora.Impressos.back() : impressora.Impressos.at(std::size_t(i));
    for (const auto& l : linhas) r += (l.Marca() + QLatin1Char(' ') + l.Texto + QLatin1Char('\n')).toUtf8();
    return r;
  }

  TImpressoraTeste::Registro impressora;
  std::unique_ptr<devtest::EstacaoTeste> estacao;
};

}  // namespace vendacontroleteste
