/*
 * Checks which port names are accepted, how printer status bits are translated, and what happens
 * to bytes written through the device-backed ports and their in-memory counterpart. The device
 * tests give DevicePrinterPorts two directories, one for dated files and one in the place of the
 * device directory, so files, FIFOs, links and a pseudo-terminal can act as ports. Output is
 * obtained from Create, written, and for a dated file made visible by Finish; dropping it earlier
 * abandons the printout. A refused Create or a short write is explained by LastFailure, which
 * belongs to the ports object and so is read before the next attempt.
 */
#include "support/memory_printer_ports.h"
#include "terminal/device_printer_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace veruda::terminal {
namespace {

using namespace platform;

namespace fs = std::filesystem;

// Binary mode and iterators over the raw buffer keep NUL and 0xff bytes, so printer codes compare
// exactly. A file that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each instance owns a fresh directory and removes it at scope end, so it must outlive the ports
// and outputs that use its path.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "veruda-port-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, which is why the pattern is a writable
        // string and not a literal.
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Write returns the number of bytes taken, so a partial write counts as failure here.
bool WriteText(PrinterOutput& out, const std::string& text) {
    return out.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()) ==
           text.size();
}

TEST(PrinterPort, OnlyPortNamesAndDatedFilesAreAccepted) {
    for (const char* name : {"LPT1", "LPT3", "lpt2", "COM1", "COM4", "F0315.DAT", "f1231.dat"}) {
        EXPECT_TRUE(IsPrinterPortName(name)) << name;
    }
    for (const char* name :
         {"", "LPT0", "LPT4", "COM5", "LPT11", "PRN", "F315.DAT", "F03151.DAT", "F0315.TXT",
          "G0315.DAT", "F03a5.DAT", "../F0315.DAT", "/F0315.DAT", "F0315.DAT/"}) {
        EXPECT_FALSE(IsPrinterPortName(name)) << name;
    }
    // Port numbers count from zero, LPT1 being 0 and COM4 being 3; a name of the other kind gives
    // -1.
    EXPECT_EQ(ParallelPortNumber("LPT1"), 0);
    EXPECT_EQ(ParallelPortNumber("LPT3"), 2);
    EXPECT_EQ(ParallelPortNumber("COM1"), -1);
    EXPECT_EQ(SerialPortNumber("COM4"), 3);
    EXPECT_EQ(SerialPortNumber("F0315.DAT"), -1);
}

TEST(PrinterPort, LpStatusRegisterMapsOntoBiosBits) {
    // Register bits: 0x80 not busy, 0x40 ack, 0x20 paper out, 0x10 selected, 0x08 no error.
    EXPECT_EQ(BiosStatusFromLpStatus(0xD8), 0x90);  // idle, selected, no error: ready
    EXPECT_EQ(BiosStatusFromLpStatus(0xDF), 0x90);  // low register bits are ignored
    // In these cases the result is the register with 0x40 and 0x08 inverted and the low three bits
    // dropped: 0x70 XOR 0x48 is 0x38.
    EXPECT_EQ(BiosStatusFromLpStatus(0x70), 0x38);  // busy, paper out, error line low
    EXPECT_EQ(BiosStatusFromLpStatus(0x40), 0x08);  // busy, deselected, error: off line
}

TEST(PrinterPort, FileOutputIsCreatedEmptiedAndWritten) {
    TempDir files, devices;
    DevicePrinterPorts ports(files.path.string(), devices.path.string());
    // The old text is longer than the four new bytes, so writing over it without emptying it would
    // leave a tail for the later comparison to catch. The temporary stream closes at the end of
    // the statement, before the port is opened.
    std::ofstream(files.path / "F0315.DAT") << "an older printout, longer than the new one";
    {
        std::unique_ptr<PrinterOutput> out = ports.Create("F0315.DAT");
        ASSERT_NE(out, nullptr);
        // The explicit length 4 is needed because the text contains a NUL, at which a plain
        // literal would be cut to two bytes.
        EXPECT_TRUE(WriteText(*out, std::string("\x1b@\0\xff", 4)));
        // Until the printout is finished the older one stays.
        EXPECT_EQ(ReadAll(files.path / "F0315.DAT"), "an older printout, longer than the new one");
        EXPECT_TRUE(out->Finish());
    }
    EXPECT_EQ(ReadAll(files.path / "F0315.DAT"), std::string("\x1b@\0\xff", 4));
    {
        // A printout given up (a failed write, a broken printer's codes) leaves the file as it was.
        std::unique_ptr<PrinterOutput> out = ports.Create("F0315.DAT");
        ASSERT_NE(out, nullptr);
        // Finish is deliberately not called; the output is destroyed at the end of this block with
        // its printout incomplete.
        EXPECT_TRUE(WriteText(*out, "half a printout"));
    }
    EXPECT_EQ(ReadAll(files.path / "F0315.DAT"), std::string("\x1b@\0\xff", 4));
    // Exactly one entry means that neither the finished nor the abandoned printout left a working
    // file beside the real one.
    EXPECT_EQ(std::distance(fs::directory_iterator(files.path), fs::directory_iterator()), 1);
    EXPECT_EQ(ports.Create("notes.txt"), nullptr);
    EXPECT_EQ(ports.Create("../F0315.DAT"), nullptr);
    EXPECT_FALSE(fs::exists(files.path / "notes.txt"));
}

TEST(PrinterPort, DevicesAreOpenedNotCreated) {
    TempDir files, devices;
    DevicePrinterPorts ports(files.path.string(), devices.path.string());
    EXPECT_EQ(ports.Create("LPT1"), nullptr);  // no lp0
    EXPECT_EQ(ports.Create("COM2"), nullptr);  // no ttyS1
    EXPECT_FALSE(fs::exists(devices.path / "lp0"));
    // Opening and closing a stream creates an empty regular file, enough here to act as the
    // device. LPT1 maps to lp0 and COM2 to ttyS1, one less than the number in the name.
    std::ofstream(devices.path / "lp0").close();
    std::ofstream(devices.path / "ttyS1").close();
    {
        auto lpt = ports.Create("LPT1");
        auto com = ports.Create("COM2");
        ASSERT_NE(lpt, nullptr);
        ASSERT_NE(com, nullptr);
        EXPECT_TRUE(WriteText(*lpt, "to lp0"));
        EXPECT_TRUE(WriteText(*com, "to ttyS1"));
    }
    // No Finish was called: bytes for a port are there once the outputs are gone, unlike those of
    // a dated file.
    EXPECT_EQ(ReadAll(devices.path / "lp0"), "to lp0");
    EXPECT_EQ(ReadAll(devices.path / "ttyS1"), "to ttyS1");
}

// The slave side of a pseudo-terminal plays the serial line, reached through a link named ttyS0.
// O_NOCTTY keeps it from becoming the test's controlling terminal.
TEST(PrinterPort, SerialTerminalIsSwitchedToRawMode) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    TempDir files, devices;
    fs::create_symlink(ptsname(master), devices.path / "ttyS0");
    DevicePrinterPorts ports(files.path.string(), devices.path.string());
    auto com = ports.Create("COM1");
    ASSERT_NE(com, nullptr);
    // Terminal modes belong to the terminal and not to a descriptor, so this second descriptor
    // sees what Create set. The port stays open until the modes have been read.
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios mode{};
    ASSERT_EQ(tcgetattr(slave, &mode), 0);
    EXPECT_EQ(mode.c_oflag & OPOST, 0u);  // no LF to CR LF
    EXPECT_EQ(mode.c_lflag & ICANON, 0u);
    EXPECT_EQ(mode.c_iflag & IXON, 0u);
    close(slave);
    com.reset();
    close(master);
}

TEST(PrinterPort, MissingOrUnusableDirectoryAndDeviceStatus) {
    TempDir devices;
    std::string gone;
    {
        // The inner directory is removed when this block ends, leaving a path that was valid but
        // no longer exists.
        TempDir files;
        gone = files.path.string();
    }
    DevicePrinterPorts ports(gone, devices.path.string());
    EXPECT_EQ(ports.Create("F0101.DAT"), nullptr);
    EXPECT_EQ(ports.ParallelStatus(0), kNoPrinterStatus);  // no device
    std::ofstream(devices.path / "lp1").close();
    EXPECT_EQ(ports.ParallelStatus(1), kNoPrinterStatus);  // not a printer: no status
    // Index 3 would be LPT4, beyond the accepted LPT1 to LPT3.
    EXPECT_EQ(ports.ParallelStatus(3), kNoPrinterStatus);
}

TEST(PrinterPort, NothingButAFileOrAPortDeviceIsWrittenAndNothingWaits) {
    TempDir files, devices;
    DevicePrinterPorts ports(files.path.string(), devices.path.string());
    // Whatever stands in the place: none of these may hang or be written.
    mkfifo((files.path / "F0101.DAT").c_str(), 0644);  // nobody reads it
    mkfifo((files.path / "F0102.DAT").c_str(), 0644);  // somebody does
    fs::create_directory(files.path / "F0103.DAT");    // a directory
    mkfifo((devices.path / "lp0").c_str(), 0644);      // no printer device
    mkfifo((devices.path / "lp1").c_str(), 0644);      // read by somebody
    fs::create_directory(devices.path / "ttyS0");
    // The readers must be open before Create is tried, because a FIFO with a reader can be opened
    // for writing at once. O_NONBLOCK lets these opens return without waiting for a writer.
    const int reader = open((files.path / "F0102.DAT").c_str(), O_RDONLY | O_NONBLOCK);
    const int lpReader = open((devices.path / "lp1").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(lpReader, 0);
    // A non-blocking open for writing on a FIFO without a reader fails with "No such device or
    // address", hence the LPT1 text. LPT2 has a reader, so that open would succeed and the refusal
    // has to come from the kind of file.
    struct Case {
        const char* port;
        const char* failure;
    } cases[] = {{"F0101.DAT", "it is a FIFO, not a regular file"},
                 {"F0102.DAT", "it is a FIFO, not a regular file"},
                 {"F0103.DAT", "it is a directory"},
                 {"LPT1", "lp0: No such device or address"},
                 {"LPT2", "lp1 is not a port device"},
                 {"COM1", "Is a directory"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ports.Create(c.port), nullptr) << c.port;
        EXPECT_NE(ports.LastFailure().find(c.failure), std::string::npos)
            << c.port << ": " << ports.LastFailure();
    }
    char byte;
    // A FIFO read gives 0 when no writer is left and -1 when one is open but has sent nothing;
    // only a positive count would mean that a byte arrived.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the FIFO";
    EXPECT_LE(read(lpReader, &byte, 1), 0) << "nothing reached the FIFO";
    close(reader);
    close(lpReader);
    EXPECT_TRUE(fs::is_fifo(files.path / "F0101.DAT"));
    EXPECT_TRUE(fs::is_directory(files.path / "F0103.DAT"));
}

TEST(PrinterPort, ASymbolicLinkInThePlaceOfTheFileIsReplacedAndItsTargetLeftAlone) {
    TempDir files, devices, elsewhere;
    DevicePrinterPorts ports(files.path.string(), devices.path.string());
    std::ofstream(elsewhere.path / "precious") << "keep me";
    fs::create_symlink(elsewhere.path / "precious", files.path / "F0621.DAT");
    // This link dangles: creating a file through it would bring the target into being, which the
    // last check rules out.
    fs::create_symlink(elsewhere.path / "not-there", files.path / "F0622.DAT");
    for (const char* name : {"F0621.DAT", "F0622.DAT"}) {
        auto out = ports.Create(name);
        ASSERT_NE(out, nullptr) << name;
        EXPECT_TRUE(WriteText(*out, "printout"));
        EXPECT_TRUE(out->Finish());
        out.reset();
        // is_symlink examines the entry itself, while ReadAll would follow a link, so both checks
        // are needed to show that a real file took its place.
        EXPECT_FALSE(fs::is_symlink(files.path / name)) << name;
        EXPECT_EQ(ReadAll(files.path / name), "printout") << name;
    }
    EXPECT_EQ(ReadAll(elsewhere.path / "precious"), "keep me");
    EXPECT_FALSE(fs::exists(elsewhere.path / "not-there"));
}

TEST(PrinterPort, AFullDiskIsAWriteFailureWithTheSystemsReason) {
    TempDir files;
    // /dev/full stands in for the port device: every write fails with ENOSPC.
    DevicePrinterPorts full(files.path.string(), files.path.string());
    // LPT2 looks for lp1, and the same directory serves for files and devices, so the link is
    // found there.
    fs::create_symlink("/dev/full", files.path / "lp1");
    auto out = full.Create("LPT2");
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(WriteText(*out, "printout"));
    EXPECT_EQ(full.LastFailure(), "No space left on device");
}

TEST(PrinterPort, MemoryPortsKeepOutputAndStoreUpToTheirCapacity) {
    MemoryPrinterPorts ports;
    ports.capacity = 5;
    ports.refused.insert("LPT2");
    EXPECT_EQ(ports.Create("LPT2"), nullptr);
    EXPECT_EQ(ports.LastFailure(), "No such device");
    EXPECT_EQ(ports.Create("output.txt"), nullptr);
    auto out = ports.Create("LPT1");
    ASSERT_NE(out, nullptr);
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(out->Write(bytes, 4), 4u);
    // Four of the five bytes are used, so only one of these four fits; the short count comes with
    // the disk-full reason.
    EXPECT_EQ(out->Write(bytes, 4), 1u);
    EXPECT_EQ(ports.LastFailure(), "No space left on device");
    EXPECT_EQ(ports.outputs["LPT1"].size(), 5u);
    ports.statuses[0] = 0x90;
    EXPECT_EQ(ports.ParallelStatus(0), 0x90);
    // A parallel port without an entry in statuses reports no status.
    EXPECT_EQ(ports.ParallelStatus(1), kNoPrinterStatus);
}

}  // namespace
}  // namespace veruda::terminal
