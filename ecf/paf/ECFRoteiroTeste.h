/*
 * Operations and getters share the public fields, which a test sets before a call and may change
 * between calls. An operation that can be refused logs its name and arguments first and then looks
 * at its switch, so a refused attempt is still in Log. When it goes through, it moves the counters
 * and totals that the getters return from then on. The remaining overrides return fixed values and
 * leave the state alone.
 */
#pragma once
// A scripted fiscal printer for the tests of the PAF-ECF layer: it answers
// from its fields (counters, clock, last Z reduction, totalizers), keeps a
// log of every operation that prints or changes it, and can refuse what a
// test asks it to.  GerarTDM writes the test's MFD fixture into the reports
// folder.  Used by *_test.cpp only.

#include "ecf/UInterfaceECF.h"
#include "sale/records/uDtoFormaPgto.h"

#include <QtCore/QFile>

namespace pafteste {

class TECFRoteiro : public TAbstractECF {
 public:
  // ---- The script ----
  QStringList Log;
  // Read by Conectada alone: Conecta and Desconecta leave it as it is, and the operations work
  // even when it is false.
  bool Conectado = true;
  bool CupomAberto = false;
  bool AbreOk = true;
  // Compared as plain text, so while it is empty just an item with an empty code is refused.
  QString RecusarCodigo;  // LancaItem fails for this product code
  bool FinalizaOk = true;
  bool ZOk = true;        // ReducaoZ answers
  // With false, ReducaoZ still answers true and clears Pendente, but the counters, the date and
  // the totals of the last reduction stay as they were.
  bool ZAvanca = true;    // a reduction moves the counters
  bool Pendente = false;  // ReducaoZPendente
  // Not touched by ReducaoZ; a test that needs the day closed after a reduction sets it itself.
  bool Fechado = false;   // DiaFiscalFechado
  // Stands still until a test moves it. By default it is one minute after the last movement and
  // one day after the last reduction.
  QDateTime Relogio = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 0));
  QDate UltMovimento = QDate(2026, 12, 17);
  QTime HoraUltMovimento = QTime(10, 29, 0);
  QString Serie = QStringLiteral("BE091010100011223344");  // 20 characters
  QDate UltimaRZ = QDate(2026, 12, 16);
  // CRO and CRZ answer both the current getters and those of the last reduction. COO starts 30
  // above COOUltimaRZ, as if documents had been issued since that reduction.
  int CRO = 1, CRZ = 14, COOUltimaRZ = 200, COO = 230, CCF = 120, GNF = 40, GRG = 9, CDC = 3, CER = 5;
  // GT is the running total; the other two are the totals at the start and the end of the last
  // reduced day, here 1000.00 apart. GT equals GTUltimaRZ, so nothing has been added since the
  // reduction.
  Currency GT = Currency::FromDoubleHalfEven(15000.00), GTInicialRZ = Currency::FromDoubleHalfEven(14000.00),
           GTUltimaRZ = Currency::FromDoubleHalfEven(15000.00);
  QString OrdemUsuario = QStringLiteral("1");
  bool DescontoISS = false;
  // The third entry has letters where the amount belongs, so code that parses the list also meets
  // a value it cannot convert.
  QStringList Totalizadores = {QStringLiteral("[01T1800] 100,00"), QStringLiteral("[F1] 20,50"),
                               QStringLiteral("[Can-T] abc")};
  QByteArray ArquivoTDM;  // what GerarTDM writes

  // ---- The operations ----
  QString ObtemRetorno(int, int) override { return {}; }
  bool AbreCupomFiscal() override {
    Log << QStringLiteral("AbreCupomFiscal");
    // A refusal leaves the flag alone, so a receipt that was already open stays open.
    if (AbreOk) CupomAberto = true;
    return AbreOk;
  }
  bool AbreCCD(const QString&, int, int, Currency, const QString&, const QString&, const QString&) override { return false; }
  bool AbrirGaveta() override { return true; }
  // Succeeds even with no receipt open, and takes nothing back from the counters or GT.
  bool CancelaCupomFiscal() override {
    Log << QStringLiteral("CancelaCupomFiscal");
    CupomAberto = false;
    return true;
  }
  bool Conectada() override { return Conectado; }
  bool CupomFiscalAberto() override { return CupomAberto; }
  bool DiaFiscalFechado() override { return Fechado; }
  QString DownloadMFD(const QDate&, const QDate&) override { return {}; }
  QString DownloadMFD(int, int) override { return {}; }
  // Does not look at CupomAberto, so a close without an opening succeeds too. Payments are logged
  // as code=amount, joined by commas; an empty list leaves that field empty.
  bool FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos, const QString& Nome,
                     const QString& Endereco, const QString& CPF, const QString& Mensagem) override {
    QStringList p;
    for (int i = 0; i < Pagamentos.Count(); ++i)
      p << Pagamentos.GetObject(i)->CodTipoPg + QLatin1Char('=') + Pagamentos.GetObject(i)->Valor.ToString(2);
    // One arg call with all the strings fills the markers in a single pass, so a percent sign and
    // digit inside a name or address is not replaced again.
    Log << QStringLiteral("FinalizaCupom|%1|%2|%3|%4|%5|%6")
               .arg(nAcrecimo.ToString(2), nDesconto.ToString(2), p.join(QLatin1Char(',')), Nome, Endereco, CPF);
    // Kept before the refusal check, so the footer of a refused close can be examined as well; it
    // is not part of the log line.
    Rodape = Mensagem;
    if (!FinalizaOk) return false;
    CupomAberto = false;
    // A closed receipt takes one number of each counter: from the defaults, COO becomes 231 and
    // CCF 121.
    ++COO;
    ++CCF;
    // The total grows by what was paid, not by the items, which LancaItem only logs. Payments of
    // 30.00 and 20.00 take GT from 15000.00 to 15050.00.
    for (int i = 0; i < Pagamentos.Count(); ++i) GT += Pagamentos.GetObject(i)->Valor;
    return true;
  }
  bool FecharCCD() override { return false; }
  QString GerarAtoCotepePAF(const QDate&, const QDate&) override { return {}; }
  QString GerarAtoCotepePAF(int, int) override { return {}; }
  QString GerarTDM(const QDate& i, const QDate& f) override {
    Log << QStringLiteral("GerarTDM|%1|%2").arg(i.toString(Qt::ISODate), f.toString(Qt::ISODate));
    const QString caminho = CaminhoRelatorios + QStringLiteral("TDM.txt");
    QFile arq(caminho);
    // Opening for writing creates or empties the file, so a second call replaces the first
    // fixture. QFile creates no folders, so the reports folder has to exist beforehand.
    if (arq.open(QIODevice::WriteOnly)) arq.write(ArquivoTDM);
    return caminho;
  }
  QString GerarTDM(int, int) override { return {}; }
  int GetCCF() override { return CCF; }
  int GetCDC() override { return CDC; }
  int GetCER(const QString&, QChar) override { return CER; }
  QString GetChavePublica(const QString&) override { return {}; }
  int GetCOOAtual() override { return COO; }
  // Kinds of document are not remembered: the latest number is offered for cancelling even when it
  // belongs to a management report or a reduction.
  int GetCOOCuponCancelavel() override { return COO; }
  int GetCRO() override { return CRO; }
  int GetCRZ() override { return CRZ; }
  QDate GetDataAtualizacaoSB() override { return QDate(2020, 1, 2); }
  // Date, time and the combined value all come from Relogio, so they agree with each other.
  QDate GetDataECF() override { return Relogio.date(); }
  QDate GetDataUltMovimento() override { return UltMovimento; }
  QDateTime GetDataHoraECF() override { return Relogio; }
  bool GetDescontoISS() override { return DescontoISS; }
  QString GetExpoentePublico(const QString&) override { return {}; }
  QStringList GetFormasPagamento() override { return {QStringLiteral("DINHEIRO")}; }
  int GetGNF() override { return GNF; }
  int GetGRG() override { return GRG; }
  Currency GetGT() override { return GT; }
  QTime GetHoraAtualizacaoSB() override { return QTime(8, 0); }
  QTime GetHoraECF() override { return Relogio.time(); }
  QTime GetHoraUltMovimento() override { return HoraUltMovimento; }
  QString GetIdentificacao() override { return {}; }
  QDate GetUltimaRZData() override { return UltimaRZ; }
  int GetUltimaRZCRO() override { return CRO; }
  int GetUltimaRZCRZ() override { return CRZ; }
  int GetUltimaRZCOO() override { return COOUltimaRZ; }
  Currency GetUltimaRZGT() override { return GTUltimaRZ; }
  Currency GetUltimaRZGTInicial() override { return GTInicialRZ; }
  QStringList GetUltimaRZTotalizadores(TQuery*) override { return Totalizadores; }
  QString GetLetraMFAuxiliar() override { return {}; }
  QString GetMarcaECF() override { return QStringLiteral("BEMATECH"); }
  QString GetModeloECF() override { return QStringLiteral("MP-4000 TH FI"); }
  QString GetNome() override { return QStringLiteral("Roteiro"); }
  int GetNumECF() override { return 1; }
  QString GetNumFabricacao() override { return Serie; }
  QString GetNumOrdUsuario() override { return OrdemUsuario; }
  QString GetTipoECF() override { return QStringLiteral("ECF-IF"); }
  Currency GetTotalCupom() override { return {}; }
  Currency GetTotalLiquidoItem() override { return {}; }
  QString GetVersaoFirmWare() override { return QStringLiteral("01.00.00"); }
  QString GetVersaoSB() override { return QStringLiteral("01.00.00"); }
  bool HorarioVerao() override { return false; }
  bool ImprimirCCD(const QString&) override { return false; }
  bool Imprimir2ViaCCD() override { return false; }
  bool LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao, const QString& sUnd,
                 const QString& sArredTrunc, Currency nQuantidade, Currency nVrUnitario, Currency nVrAcrecimo,
                 Currency nVrDesconto) override {
    // The quantity is logged with three decimals and the money values with two; a test has to
    // expect exactly these texts.
    Log << QStringLiteral("LancaItem|%1|%2|%3|%4|%5|%6|%7|%8|%9")
               .arg(sCodigo, sDescricao, sTributacao, sUnd, sArredTrunc, nQuantidade.ToString(3),
                    nVrUnitario.ToString(2), nVrAcrecimo.ToString(2), nVrDesconto.ToString(2));
    return sCodigo != RecusarCodigo;
  }
  bool LeituraX() override {
    Log << QStringLiteral("LeituraX");
    return true;
  }
  bool LeituraXPendente() override { return false; }
  QString LMFporCRZ(int, int, TGeracaoMF, TLeituraMF) override { return {}; }
  QString LMFporData(const QDate&, const QDate&, TGeracaoMF, TLeituraMF) override { return {}; }
  bool PCCancItem(const QString&) override { return false; }
  // A refusal returns before any change, so Pendente stays set and the call can be repeated after
  // ZOk is turned on.
  bool ReducaoZ() override {
    Log << QStringLiteral("ReducaoZ");
    if (!ZOk) return false;
    if (ZAvanca) {
      ++CRZ;
      ++CRO;
      // The reduction is a document itself: COO goes from 230 to 231 and that new number is also
      // kept as the reduction's own.
      COOUltimaRZ = ++COO;
      UltimaRZ = Relogio.date();
      // The old final total must move to the start before it is overwritten. With 50.00 sold since
      // the defaults, the day runs from 15000.00 to 15050.00; in the other order both would be
      // 15050.00.
      GTInicialRZ = GTUltimaRZ;
      GTUltimaRZ = GT;
    }
    Pendente = false;
    return true;
  }
  bool ReducaoZPendente() override { return Pendente; }
  void Conecta() override {}
  void Desconecta() override {}
  void MudaHorarioVerao() override {}
  void PreencheAliquotas(TQuery&, const QString&, const QString&, const QString&) override {}
  // Log gets the name alone; the lines go to Relatorios, at the same index as the report's turn
  // among the reports.
  void RelatorioGerencial(const QString& nome, const QStringList& texto) override {
    Log << QStringLiteral("RelatorioGerencial|") + nome;
    Relatorios << texto;
    ++GRG;
    ++COO;
  }
  void Sangria(Currency valor, const QString& Operador, const QString& FormaPg) override {
    Log << QStringLiteral("Sangria|%1|%2|%3").arg(valor.ToString(2), Operador, FormaPg);
    // COO and GT stay as they are, so a withdrawal shows only here and in the log.
    ++GNF;
  }
  void Suprimento(Currency valor, const QString& Operador, const QString& FormaPg) override {
    Log << QStringLiteral("Suprimento|%1|%2|%3").arg(valor.ToString(2), Operador, FormaPg);
    ++GNF;
    GT += valor;
  }
  bool GetMinasLegal() override { return false; }
  bool GetCupomMania() override { return false; }
  // The setters drop their value, so the two getters above keep answering false.
  void SetMinasLegal(bool) override {}
  void SetCupomMania(bool) override {}

  // What the last close and the management reports received.
  QString Rodape;
  QList<QStringList> Relatorios;
};

}  // namespace pafteste
