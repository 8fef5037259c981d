// The error numbers the support raises, as the fatal error report prints them.
#pragma once

#include <stdint.h>

constexpr uint16_t kErrorTextTooLong = 5;        // a join would pass 32,767 characters
constexpr uint16_t kErrorOverflow = 6;           // an overflow trap in the program's own code
constexpr uint16_t kErrorNoFileRecord = 7;       // no room for another open file
constexpr uint16_t kErrorDivideByZero = 11;      // a divide error
constexpr uint16_t kErrorTextMemoryFull = 14;    // no room left for text values
constexpr uint16_t kErrorDeviceTimeout = 24;     // a character device that is not ready
constexpr uint16_t kErrorDeviceFault = 25;       // a write fault
constexpr uint16_t kErrorOutOfPaper = 27;        // a printer out of paper
constexpr uint16_t kErrorBadFileNumber = 52;     // file number out of range or not open
constexpr uint16_t kErrorEmptyFileName = 52;     // a file name with no character: the same number
constexpr uint16_t kErrorFileNotFound = 53;      // the file to read does not exist
constexpr uint16_t kErrorBadFileMode = 54;       // an operation the file's mode does not serve
constexpr uint16_t kErrorFileAlreadyOpen = 55;   // the number, or the same file, is open already
constexpr uint16_t kErrorDeviceIo = 57;          // a device failed
constexpr uint16_t kErrorDiskFull = 61;          // fewer bytes written than asked
constexpr uint16_t kErrorInputPastEnd = 62;      // a read with no data left
constexpr uint16_t kErrorBadPosition = 63;       // a move of the file position failed
constexpr uint16_t kErrorBadFileName = 64;       // a name that breaks the full-name rules
constexpr uint16_t kErrorTooManyFiles = 67;      // no handle, or no directory entry, to be had
constexpr uint16_t kErrorBadDrive = 68;          // an invalid drive, or a bad unit
constexpr uint16_t kErrorPermissionDenied = 70;  // sharing or lock violation, write-protected disk
constexpr uint16_t kErrorDiskNotReady = 71;      // a disk drive that is not ready
constexpr uint16_t kErrorDiskMedia = 72;         // a disk whose media type is not recognised
constexpr uint16_t kErrorAccessDenied = 75;      // the system refused access
constexpr uint16_t kErrorPathNotFound = 76;      // a directory on the path does not exist
constexpr uint16_t kErrorDeviceNotServed = 80;   // a service device the program does not serve

// Failures of the support itself.
constexpr uint16_t kInternalErrorBase = 0x9000;
constexpr uint16_t kInternalTooManyTexts = 0x9001;
constexpr uint16_t kInternalBrokenPromise = 0x9002;  // support/fail/invariant.h
