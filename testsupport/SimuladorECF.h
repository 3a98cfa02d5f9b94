#pragma once
// A simulated fiscal printer on the master side of a pseudo-terminal.  The
// code under test opens Dispositivo() as its serial port.  The simulator
// takes whole frames out of what arrives, answers each through the protocol
// plug-in of one printer family and keeps the printer's state (counters,
// grand total, open document, tables, clock, Z data).  It knows no driver
// code: each plug-in frames and parses from the protocol's byte layout.
//
// Faults are armed for the coming frames: silence, a printer error, the
// answer in pieces, a NAK, a foreign sequence, a bad check sum, wait frames,
// notices, paper codes, or any raw bytes; or, after the printer carried the
// command out, its answer lost or garbled; or the line cut (nothing carried
// out nor answered until Religar).  Everything received is kept.

#include "testsupport/PtyPair.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace testsupport {

struct AliquotaSimulada {
  int Codigo = 0;
  double Percentual = 0;
  bool ICMS = true;
  double Total = 0;
};
struct TabelaSimulada {  // payment methods, management reports, non-fiscal receipts
  int Codigo = 0;
  QString Nome;
  bool Vinculado = false;
  double Total = 0;
  int Contador = 0;
};

enum class DocumentoSimulado { Nenhum, Cupom, Pagamento, NaoFiscal, Relatorio, Vinculado };

struct EstadoImpressora {
  QString Marca = QStringLiteral("SIMULADA"), Modelo = QStringLiteral("Simulador"),
          Versao = QStringLiteral("01.00.00"), NumSerie = QStringLiteral("SIM0000000000001"),
          NumSerieMFD = QStringLiteral("MFD0000000000001");
  QString CNPJ = QStringLiteral("11222333000181"), IE = QStringLiteral("111111111111"), IM;
  QByteArray Cliche = "LOJA SIMULADA";
  QByteArray TextoLivre;
  int Loja = 1, ECF = 1;
  int COO = 0, CCF = 0, CRZ = 0, CRO = 1, GNF = 0, GRG = 0, CDC = 0, CFC = 0, COOInicioDia = 1,
      CRZRestantes = 3000, Proprietarios = 1, UltimoItem = 0, TipoUltimoDocumento = 0, Indicadores = 0,
      Arredondamento = 1;
  double GT = 0, Subtotal = 0, Pago = 0;
  // The cash the open coupon took (given back to the day's cash when it is cancelled).
  double PagoDinheiro = 0;
  DocumentoSimulado Aberto = DocumentoSimulado::Nenhum;
  QList<AliquotaSimulada> Aliquotas;
  QList<TabelaSimulada> MeiosPagamento, Gerenciais, NaoFiscais;
  // First register number of the payment-method and non-fiscal day totals.
  int BaseMeioPagamento = 0, BaseNaoFiscal = 0;
  double TotalDiaDinheiro = 0;
  QDateTime Relogio = QDateTime(QDate(2026, 3, 2), QTime(10, 20, 30));
  // The printer's modem lines as the port sees them (see SimuladorECFTeste.h).
  bool CTS = true, DSR = true;
  bool DiaAberto = false, DiaFechado = false, Gaveta = false, PoucoPapel = false, Cheque = false,
       HorarioVerao = false;
  QDate DataAbertura;
  // Per reduction number: its date and time, and its gross sale.
  QMap<int, QDateTime> Reducoes;
  QMap<int, double> VendaBrutaReducao;
  QByteArray DadosUltimaReducaoZ;
  // What the printer printed (texts of reports and coupons), and the text a
  // reading sent to the serial port hands back, in pieces.
  QByteArray Impresso;
  QByteArray TextoLeitura = "LEITURA X\n";
  QByteArray LeituraPendente;
  int Avanco = 0;
  // Registers the plug-in does not know by themselves, by name.
  QMap<QString, QByteArray> Registradores;
  // Every command carried out, by name, in order.
  QStringList Executados;
};

struct FalhaSimulada {
  enum Tipo {
    Silencio, Erro, Pedacos, Nak, SequenciaAlheia, SomaErrada, Espera, Aviso, Papel, Bruta,
    // Carried out by the printer, the answer then lost on the way.
    Perdida,
    // Carried out, the answer garbled on the way (its middle bytes changed).
    Adulterada,
    // The line cut before this frame: it and every later one neither
    // carried out nor answered until Religar.
    Corte
  };
  Tipo tipo = Silencio;
  int Codigo = 0;  // Erro, Papel (0: the plug-in's paper code)
  QString Nome, Circunstancia;
  int NumPedacos = 2;
  QByteArray Bytes;  // Bruta
};

// The frames and answers of one printer family.
class ProtocoloECF {
 public:
  virtual ~ProtocoloECF() = default;
  // Takes one whole frame from the front of Entrada (bytes before it are
  // dropped); nothing while the frame is not complete.
  virtual std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) = 0;
  // The answer to a frame, carrying it out on the state.
  virtual QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) = 0;
  // The answer a fault gives to a frame (empty: nothing is sent).
  virtual QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) = 0;
  // A link-control frame (a one-byte acknowledge of the host): answered, but
  // neither kept among the frames nor given a fault.
  virtual bool Controle(const QByteArray&) const { return false; }
  // The frame as the tests name it (the command text without the framing);
  // a fault's Trecho is looked for in the frame and in this.
  virtual QByteArray Legivel(const QByteArray& Quadro) const { return Quadro; }
};

class SimuladorECF {
 public:
  explicit SimuladorECF(std::unique_ptr<ProtocoloECF> AProtocolo);
  ~SimuladorECF();
  SimuladorECF(const SimuladorECF&) = delete;
  SimuladorECF& operator=(const SimuladorECF&) = delete;

  const QString& Dispositivo() const { return fPty.SlaveName(); }

  // Runs f on the printer's state, under the simulator's lock.
  template <class F>
  auto Com(F&& f) {
    std::lock_guard g(fMutex);
    return f(fEstado);
  }
  EstadoImpressora Estado() {
    std::lock_guard g(fMutex);
    return fEstado;
  }

  QByteArray Recebido() { return fPty.Received(); }
  QList<QByteArray> Quadros();
  void LimparRegistro();

  // The next Vezes frames (-1: all) that contain Trecho (any frame when
  // empty), as sent or as the plug-in reads them (Legivel), get the fault
  // in place of their answer.
  void Falhar(const FalhaSimulada& F, const QByteArray& Trecho = QByteArray(), int Vezes = 1);
  void LimparFalhas();
  // Bytes sent unasked.
  void Enviar(const QByteArray& Bytes) { fPty.Write(Bytes); }
  // The line cut now (as by a Corte fault) and put back.
  void Cortar();
  void Religar();

 private:
  QByteArray Receber(const QByteArray& Pedaco);

  struct Armada {
    FalhaSimulada Falha;
    QByteArray Trecho;
    int Vezes;
  };
  std::unique_ptr<ProtocoloECF> fProtocolo;
  std::mutex fMutex;
  EstadoImpressora fEstado;
  QByteArray fEntrada;
  QList<QByteArray> fQuadros;
  QList<Armada> fFalhas;
  bool fCortada = false;
  PtyPair fPty;  // last: its thread stops before the rest goes
};

// The FiscNET family: "{n;Command;Name=value ...;length}" both ways, the
// answer with its return code in place of the command.
class ProtocoloFiscNET : public ProtocoloECF {
 public:
  // Codes of the simulator's own errors.
  static constexpr int kErroRegistrador = 9001;  // ErroProtNomeRegistrador
  static constexpr int kErroComando = 9002;      // ComandoInexistente
  static constexpr int kErroIndefinido = 9003;   // table entries not defined
  static constexpr int kErroEstado = 9004;       // a document command out of turn
  static constexpr int kRegistradorInexistente = 11017;
  static constexpr int kFimDePapel = 15011;

  std::optional<QByteArray> ExtrairQuadro(QByteArray& Entrada) override;
  QByteArray Responder(const QByteArray& Quadro, EstadoImpressora& E) override;
  QByteArray Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) override;

  // A frame of this family taken apart: counter, command and its parameters
  // (values decoded).
  struct Pedido {
    int Cont = 0;
    QByteArray Nome;
    QMap<QByteArray, QByteArray> Params;
    QByteArray Param(const char* n) const { return Params.value(QByteArray(n).toLower()); }
  };
  static Pedido Ler(const QByteArray& Quadro);
  // An answer frame: Valores are already "Name=value" items on the wire.
  static QByteArray Resposta(int Cont, int Codigo, const QList<QByteArray>& Valores);
  // A text value between quotes, escaped as the printer writes it.
  static QByteArray Texto(const QByteArray& Nome, const QByteArray& Valor);

 private:
  // A document command carried out: empty on success, else the error's name;
  // nothing when the command is not one of them.  Its values go to fValores.
  std::optional<QByteArray> Documento(const Pedido& p, EstadoImpressora& E);
  QList<QByteArray> fValores;
};

}  // namespace testsupport
